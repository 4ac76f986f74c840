/*
 * Recomputes the stock of the articles in a range of locations, lists it beside the stock on the
 * article cards and writes the corrections. Controlli checks the entries and locks ARTICOLI,
 * Interroga fills the work table _ARVEGI through Verifica_giacenze, Carica_griglia loads it into
 * the grid, and TB_MODIFICAClick hands the shown rows to Correggi_giacenze. Each grid row carries
 * its _ARVEGI record number, which ties edits and corrections to that table. The two adjustment
 * causals, chosen before the run, decide whether quantities can be typed. Azzera_variabili empties
 * the work table and unlocks ARTICOLI.
 */
#include "batch/u_searvegi.h"

#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/lista_codici.h"
#include "lib/ripristini/verifica_giacenze.h"
#include "platform/report/pipeline.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_SEARVEGI *FM_SEARVEGI = nullptr;

namespace {

const QString kTitolo_verifica = QStringLiteral(" Verifica Giacenze ");
constexpr uint32_t kColore_incongruente = 13293051; // light salmon
constexpr uint32_t kColore_attuale = 10930928;

// xBase and SQL forms of the two adjustment causals' filters.
const char *const kScarico_xbase = R"((UPPER(TIPO)="S") .AND. EMPTY(CLI_FOR) .AND. GIACENZA="-")";
// Must pick the same causals as the xBase form above, since both are handed to Cerca_causale
// together; EMPTY(CLI_FOR) there becomes IS NULL here.
const char *const kScarico_sql = "(UPPER(TIPO)='S') AND (CLI_FOR IS NULL) AND GIACENZA='-'";
// Unlike the unloading filter, this one also wants both cost fields empty.
const char *const kCarico_xbase = R"((UPPER(TIPO)="C") .AND. EMPTY(CLI_FOR) .AND. GIACENZA="+" .AND. )"
                                  R"(EMPTY(COSTO_ULT) .AND. EMPTY(COSTO_MED))";
const char *const kCarico_sql = "(UPPER(TIPO)='C') AND (CLI_FOR IS NULL) AND GIACENZA='+' AND (COSTO_ULT IS NULL) "
                                "AND (COSTO_MED IS NULL)";

// The fields of _ARVEGI.
const Campo_tracciato kCampi_arvegi[] = {{"CODICE", 'C', 20, 0},     {"ZFORN", 'C', 5, 0},   {"DESCART", 'C', 90, 0},
                                         {"UBICAZIONE", 'C', 20, 0}, {"ARTREC", 'N', 6, 0},  {"QTAART", 'N', 13, 3},
                                         {"IMPART", 'N', 13, 3},     {"GIAART", 'N', 13, 3}, {"NUOVAGIA", 'N', 13, 3},
                                         {"QTACAL", 'N', 13, 3},     {"IMPCAL", 'N', 13, 3}, {"GIACAL", 'N', 13, 3},
                                         {"OKRIP", 'N', 1, 0}};

// A quantity as the list shows it: 3 decimals, ",000" dropped, 0 blank.
QString Testo_quantita(double x)
{
    // Tested before the formatting, which would otherwise give a text for zero instead of a blank
    // cell.
    if (x == 0)
        return {};
    QString t = Arrotonda_testo(3, x);
    // 12 becomes "12,000" and is shown as "12", while 12.5 keeps its decimals as "12,500".
    if (t.endsWith(QLatin1String(",000")))
        t.chop(4);
    return t;
}

// A row is inconsistent when the stock or the workshop commitment on the card differs from the
// recomputed one. Plain comparison of doubles works because both sides come from fields with three
// decimals. Carica_griglia and Pipeline_righe repeat this test on the table's fields: change the
// three together, or colour, filter and print will disagree.
bool Riga_incongruente(const ui::GridRow &r)
{
    auto n = [&r](const char *f) { return r.value(QString::fromLatin1(f)).toDouble(); };
    return n("QTAART") != n("QTACAL") || n("IMPART") != n("IMPCAL");
}

} // namespace

// The tables of the form, kept together so that they live as long as it does. The work table
// _ARVEGI is among them, although it is created anew in formShow.
struct TFM_SEARVEGI::Tabelle
{
    Tabella artcasf{QStringLiteral("ARTCASF")}, articoli{QStringLiteral("ARTICOLI")}, bolmov{QStringLiteral("BOLMOV")},
        causamag{QStringLiteral("CAUSAMAG")}, fatmov{QStringLiteral("FATMOV")}, fornitor{QStringLiteral("FORNITOR")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, officina{QStringLiteral("OFFICINA")},
        offmov{QStringLiteral("OFFMOV")}, ricevute{QStringLiteral("RICEVUTE")}, ricmov{QStringLiteral("RICMOV")},
        tab_mag{QStringLiteral("TAB_MAG")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_cls{QStringLiteral("TAB_CLS")},
        tipostma{QStringLiteral("TIPOSTMA")}, depositi{QStringLiteral("DEPOSITI")},
        tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")}, lavoro{QStringLiteral("_ARVEGI")};
    // Code and description of each status offered by the tree; filled once in formShow.
    std::vector<Voce_codice> status;
};

TFM_SEARVEGI::TFM_SEARVEGI(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SEARVEGI"),
                    .titolo = QStringLiteral(" Articoli - Verifica Giacenze"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .data_elaborazione = false,
                    .una_pagina = true},
                   {.modello = QStringLiteral("Articoli - Verifica Giacenze.RTM"),
                    .attesa = QStringLiteral(" Verifica Giacenze in corso ..."),
                    .titolo_excel = QStringLiteral("Articoli Verifica Giacenze"),
                    .margini = true,
                    .interno = &TFM_SEARVEGI::Layout_interno}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" F9 - Stampa"));
    TB_EXCEL->setToolTip(QStringLiteral("CTRL+X Esporta in Excel"));
    // This command and the filter need a loaded list: Dopo_risultato shows them and
    // Azzera_variabili hides them.
    TB_MODIFICA =
        Comando("TB_MODIFICA", QStringLiteral(" F10 - Conferma"), QStringLiteral("F10 - Conferma le modifiche"));
    TB_FILTRO = Comando("TB_FILTRO", QStringLiteral(" Filtra/Ripristina gli Articoli con dati incongruenti"), {});
    QObject::connect(TB_MODIFICA, &QToolButton::clicked, this, [this] { TB_MODIFICAClick(); });
    QObject::connect(TB_FILTRO, &QToolButton::clicked, this, [this] { TB_FILTROClick(); });
    // Only the location order: its combo is not shown.
    m_articoli = std::make_unique<Selezione_articoli>(
        dxTS_DATI, m_t->articoli, m_t->fornitor, Selezione_articoli::Impostazioni{.ordini = 4},
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) {
            // Hidden and not given a row, but still there: Azzera_variabili sets it to choose the
            // location order.
            if (controlli.size() == 1 && (*controlli.begin())->objectName() == u"CB_TIPOORD") {
                (*controlli.begin())->hide();
                return;
            }
            // The range is always by location; the designer's icon beside its start.
            if (titolo == u"Codice iniziale" && controlli.size() == 2) {
                Riga(QStringLiteral("Ubicazione iniziale"), {*controlli.begin(), *(controlli.begin() + 1), Image4});
                return;
            }
            // Titles other than the two range ends pass through unchanged.
            Riga(titolo == u"Codice finale" ? QStringLiteral("Ubicazione finale") : titolo, controlli);
        });
    // The five status filters come from the shared selection, but here they are filled from a tree
    // of codes instead of a plain lookup.
    for (const char *n : {"ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC", "ED_STATUSD"}) {
        const QString nome = QString::fromLatin1(n);
        if (QLineEdit *e = m_articoli->Filtro(nome)) {
            // The text is written by the tree, so typing is turned off; the longer limit makes
            // room for several codes.
            e->setReadOnly(true);
            e->setMaxLength(200);
        }
        // Dropping the three characters of "ED_" gives the common suffix: "ED_STATUSA" leads to
        // "BTR_STATUSA" and to the label "LB_D_STATUSA".
        auto *b = dxTS_DATI->findChild<ui::LookupButton *>(QStringLiteral("BTR_") + nome.mid(3));
        if (b) {
            // The connections made by the shared selection are removed first, otherwise one click
            // would run both its lookup and the tree.
            QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QToolButton::clicked, this, [this, nome] { BTR_STATUSClick(nome); });
        }
        // A single description makes no sense for a field that can hold several codes.
        if (auto *l = dxTS_DATI->findChild<QWidget *>(QStringLiteral("LB_D_") + nome.mid(3)))
            l->hide();
    }
    ED_ARTICOLO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ARTICOLO"), 20);
    BTR_ARTICOLO = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_ARTICOLO"));
    BTR_ARTICOLO->setToolTip(QStringLiteral("Ricerca il codice"));
    QObject::connect(BTR_ARTICOLO, &QToolButton::clicked, this, [this] { Cerca_articolo(true); });
    Riga(QStringLiteral("Articolo"), {ED_ARTICOLO, BTR_ARTICOLO});
    ED_ZFORN = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ZFORN"), 5);
    BTR_ZFORN = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_ZFORN"));
    BTR_ZFORN->setToolTip(QStringLiteral("Ricerca la sigla fornitore"));
    LB_D_ZFORN = Descrizione("LB_D_ZFORN");
    QObject::connect(BTR_ZFORN, &QToolButton::clicked, this, [this] { Cerca_sigla(true); });
    Riga(QStringLiteral("Sigla forn."), {ED_ZFORN, BTR_ZFORN, LB_D_ZFORN});
    CB_GIACENZA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_GIACENZA"));
    // Interroga passes the index of this combo on as the stock filter, so the order of the items
    // matters.
    CB_GIACENZA->addItems(Voci_filtro_giacenza());
    JvImageSquare27 = new ui::ToolButton(QStringLiteral("..."), dxTS_DATI, QStringLiteral("JvImageSquare27"));
    JvImageSquare27->setFocusPolicy(Qt::NoFocus);
    auto *fino = new QLabel(QStringLiteral("Fino a data"), dxTS_DATI);
    fino->setObjectName(QStringLiteral("LB_DATAFIN"));
    ME_DATAFIN = Data("ME_DATAFIN");
    // The limit date and its label stay hidden until this button is pressed; Azzera_variabili
    // hides them again.
    QObject::connect(JvImageSquare27, &QToolButton::clicked, this, [this, fino] {
        fino->show();
        ME_DATAFIN->show();
        ME_DATAFIN->setFocus();
    });
    Riga(QStringLiteral("Giacenza"), {CB_GIACENZA, JvImageSquare27, fino, ME_DATAFIN});
    // Creates the three widgets of one causal and stores them in the members passed by reference.
    // The click handler copies carico, because the parameter is gone by the time the button is
    // pressed.
    auto causale = [this](const char *edit, const char *bottone, const char *etichetta, ui::AlignEdit *&e,
                          ui::LookupButton *&b, ui::DescLabel *&l, bool carico) {
        e = Numero(edit, 3);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(bottone));
        b->setToolTip(QStringLiteral("Ricerca la causale"));
        l = Descrizione(etichetta);
        QObject::connect(b, &QToolButton::clicked, this, [this, carico] { Cerca_causale_rettifica(carico, true); });
    };
    // Must come before the Riga call, whose list copies the pointers: they are still null until
    // this has run.
    causale("AE_CODCAUSAS", "BTR_CAUSALES", "LB_D_CAUSALES", AE_CODCAUSAS, BTR_CAUSALES, LB_D_CAUSALES, false);
    Riga(QStringLiteral("Causale per scarico rettifica"), {AE_CODCAUSAS, BTR_CAUSALES, LB_D_CAUSALES});
    causale("AE_CODCAUSAC", "BTR_CAUSALEC", "LB_D_CAUSALEC", AE_CODCAUSAC, BTR_CAUSALEC, LB_D_CAUSALEC, true);
    Riga(QStringLiteral("Causale per carico rettifica"), {AE_CODCAUSAC, BTR_CAUSALEC, LB_D_CAUSALEC});
    ME_DATA = Data("ME_DATA");
    Riga(QStringLiteral("Data registrazione"), {ME_DATA});

    const QString g = QStringLiteral("DBG_ART");
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza);
    };
    // Carica_griglia fills the values by position, four texts and then seven numbers, so a column
    // moved here must be moved there too.
    std::vector<ui::GridColumn> c{
        col("UBICAZIONE", "Ubicazione", 0, 'C', 110), col("ZFORN", "Sig.", 0, 'C', 45),
        col("CODICE", "Codice", 0, 'C', 140),         col("DESCART", "Descrizione", 0, 'C', 240),
        col("NUOVAGIA", "NUOVA", 0, 'N', 85),         col("GIAART", "ATTUALE", 1, 'N', 85),
        col("QTAART", "Giacenza", 1, 'N', 85),        col("IMPART", "Imp.officina", 1, 'N', 85),
        col("GIACAL", "ATTUALE", 2, 'N', 85),         col("QTACAL", "Giacenza", 2, 'N', 85),
        col("IMPCAL", "Imp.officina", 2, 'N', 85)};
    for (ui::GridColumn &k : c) {
        // The new quantity is the one column open to typing; whether it is open at all depends on
        // the causals, see onEditing.
        k.readOnly = k.field != u"NUOVAGIA";
        // Changes the display only; the cell keeps its number for editing and for the comparison
        // of the rows.
        if (k.type == 'N')
            k.getText = [](const QVariant &v) { return Testo_quantita(v.toDouble()); };
        // Keeps its own colour also on inconsistent rows, so that the column to fill in stands
        // out.
        if (k.field == u"NUOVAGIA") {
            k.color = QColor(ui::kColorMoneyGreen);
            continue;
        }
        const QColor base = k.field == u"GIAART" || k.field == u"GIACAL" ? ui::bgrColor(kColore_attuale) : QColor();
        // The inconsistent colour wins over the base colour of the two current-stock columns. base
        // is copied, since the function outlives this loop.
        k.rowColor = [base](const ui::GridRow &r) {
            return Riga_incongruente(r) ? ui::bgrColor(kColore_incongruente) : base;
        };
    }
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista =
        std::make_unique<Lista_selezione>(p->parentWidget(), g, std::move(c),
                                          std::vector<ui::GridBand>{{QStringLiteral(" ARTICOLI"), true},
                                                                    {QStringLiteral("DATI DA SCHEDA ARTICOLO")},
                                                                    {QStringLiteral("DATI RICALCOLATI")}});
    p->addWidget(lista->griglia, 1);
    // The correction's progress, shown while it runs.
    ProgressBar = new QProgressBar(p->parentWidget());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    p->addWidget(ProgressBar);
    // Needed before the three hooks below have an effect: they decide whether a cell opens, what
    // it accepts and where it is stored.
    lista->Rendi_modificabile();
    ui::RowsetModel &righe = lista->Righe();
    // Evaluated at each attempt to edit, so it follows the causals of the current run. Without
    // both of them no movement could be generated for a typed quantity.
    righe.onEditing = [this](int, int) { return m_scarico > 0 && m_carico > 0; };
    // Refuses negative quantities and rounds the others to the three decimals of the field: 2.3456
    // is stored as 2.346. The rounded value is put back in v, so grid and table hold the same
    // number.
    righe.onValidate = [](int, int, QVariant &v) {
        const double x = Stringa_in_numero(v.toString());
        if (x < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        v = Arrotonda(3, x);
        return true;
    };
    // Stores the typed quantity in _ARVEGI at once, at the record number kept in the grid row. The
    // table therefore holds the edits when the list is reloaded, filtered, printed or corrected.
    // On a table error false is returned.
    righe.writeBack = [this](const ui::RowsetModel::Row &r, int, const QVariant &v) {
        Tabella &w = m_t->lavoro;
        try {
            w.Go(r.recno);
            w.ReplaceDouble("NUOVAGIA", v.toDouble());
            w.ReplaceDouble("OKRIP", 1); // counted by hand
            w.Commit();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
        return true;
    };
    lista->griglia->onKeyDown = [this](QKeyEvent *e) { return Tasto_lista(e); };
    // Ownership of the list passes to the base class here; from now on it is reached through
    // Lista().
    Imposta_griglia(std::move(lista), p->parentWidget());
    // Enter in a cell being edited stores it and moves on as from the cell.
    QObject::connect(
        Lista()->griglia->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
        [this](QWidget *, QAbstractItemDelegate::EndEditHint h) {
            // Qt gives this hint when Enter closes the editor; Esc and Tab give others and so do
            // not move the cell. The connection is queued, so the editor has finished closing
            // first, and Risultato() is tested again because the list may have been reset
            // meanwhile.
            if (h == QAbstractItemDelegate::SubmitModelCache && Risultato())
                Invio_lista();
        },
        Qt::QueuedConnection);
    // "Codice" lists by code, "Ubicazione" by location again.
    QObject::connect(Lista()->griglia->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The numbers are those of the indexes in the order formShow creates them: 1 is location
        // plus code, 2 is code. Other columns give 0 and leave the list as it is.
        const int ordine = c == Lista()->Colonna(QStringLiteral("CODICE"))       ? 2
                           : c == Lista()->Colonna(QStringLiteral("UBICAZIONE")) ? 1
                                                                                 : 0;
        if (ordine == 0 || !Risultato())
            return;
        m_t->lavoro.SetOrder(ordine);
        Carica_griglia();
    });
    resize(1000, 680);
    Albero = new Albero_codici(dxTS_DATI, Lista_codici());
    QPalette verde = Albero->dxTL_STA->palette();
    verde.setColor(QPalette::Base, QColor(ui::kColorMoneyGreen));
    Albero->dxTL_STA->setPalette(verde);
    // Brings back the confirm button that BTR_STATUSClick hides while the tree is open.
    Albero->Su_chiusura = [this] { Mostra_comando(TB_CONF, true); };
    Primo_campo_da(m_articoli->ED_CODICEINI);
}

TFM_SEARVEGI::~TFM_SEARVEGI()
{
    if (FM_SEARVEGI == this)
        FM_SEARVEGI = nullptr;
}

// Creates and opens the work table, opens the archives, builds the indexes and the status list,
// and then resets the form. The first failure returns false.
bool TFM_SEARVEGI::formShow()
{
    FM_SEARVEGI = this;
    Tabelle &t = *m_t;
    const QString area = Sessione_corrente().Area_comune_2;
    const Nuova_tabella_lavoro n =
        Tracciato_lavoro(area, QStringLiteral("_ARVEGI.DBF"), kCampi_arvegi, std::size(kCampi_arvegi));
    Tabella catalogo(QStringLiteral("TABM2"));
    // The three steps rely on the short circuit: the file of the work table must have been created
    // before it is opened, and a failed step skips the following ones.
    if (!Crea_tabella_lavoro(t.lavoro, n) ||
        !Apri_archivi(false, {&t.artcasf, &t.articoli, &t.bolmov,   &t.causamag, &Ditta(),    &t.fatmov,  &t.fornitor,
                              &t.movdet,  &t.movmag,   &t.officina, &t.offmov,   &t.ricevute, &t.ricmov,  &t.tab_mag,
                              &t.tab_iva, &t.tab_cls,  &t.tipostma, &t.depositi, &t.tagliand, &t.taglidet},
                      {}, catalogo, true) ||
        !Apri_file_tabella(t.lavoro, true, QStringLiteral("_ARVEGI.DBF"), {}, area, true))
        return false;
    try {
        // Creation order gives the index numbers used with SetOrder: this one becomes 1 and the
        // next one 2.
        t.lavoro.Index(QDir(area).filePath(QStringLiteral("_ARVEGI.NTX")).toStdString(),
                       QStringLiteral("UBICAZIONE+CODICE"));
        t.lavoro.Index(QDir(area).filePath(QStringLiteral("_ARVEGI1.NTX")).toStdString(), QStringLiteral("CODICE"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    // The first entry stands for articles with no status, which have no row of their own in
    // TIPOSTMA; without it they could not be chosen in the tree.
    t.status = {{QString::fromUtf16(Codice_nullo), QStringLiteral("Articolo senza status")}};
    // Records with a blank code are left out; code and description are put in upper case.
    for (t.tipostma.GoTop(); !t.tipostma.Eof(); t.tipostma.Skip())
        if (!t.tipostma.GetTrimString("CODICE").isEmpty())
            t.status.push_back(
                {t.tipostma.GetTrimString("CODICE").toUpper(), t.tipostma.GetTrimString("DESC").toUpper()});
    // The statuses are now in memory, so the table is not needed while the form is open.
    t.tipostma.Close();
    Albero->Imposta(QStringLiteral("Considera tutti gli articoli"), t.status);
    // Runs last because the reset sets the location order only when ARTICOLI is open.
    Azzera_variabili();
    return true;
}

// Brings the form back to its starting state: after opening, on F4 from the list and after a
// written correction. The IsOpen and null tests let it run also with tables closed or widgets not
// yet built.
void TFM_SEARVEGI::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Tabelle &t = *m_t;
    if (t.lavoro.IsOpen()) {
        t.lavoro.SetOrder(0);
        t.lavoro.Zap();
    }
    // Gives back the lock that Controlli takes on ARTICOLI, so leaving the list this way frees the
    // table for the other users.
    if (t.articoli.IsOpen())
        t.articoli.Unlock(0);
    if (Albero)
        Albero->hide();
    if (ProgressBar)
        ProgressBar->hide();
    // Otherwise the next list would open with the filter of the previous one.
    m_filtro = false;
    // Must go together with clearing the two edits below: Controlli refuses to run when an edit
    // and its chosen causal differ.
    m_scarico = m_carico = 0;
    m_fino_a = {};
    for (QWidget *w : {static_cast<QWidget *>(ED_ARTICOLO), static_cast<QWidget *>(ED_ZFORN),
                       static_cast<QWidget *>(AE_CODCAUSAS), static_cast<QWidget *>(AE_CODCAUSAC)})
        static_cast<QLineEdit *>(w)->clear();
    for (ui::DescLabel *l : {LB_D_ZFORN, LB_D_CAUSALES, LB_D_CAUSALEC})
        l->clear();
    ME_DATAFIN->clear();
    ME_DATAFIN->hide();
    // The label was a local of the constructor with no member, hence the search by object name.
    if (auto *l = findChild<QLabel *>(QStringLiteral("LB_DATAFIN")))
        l->hide();
    CB_GIACENZA->setCurrentIndex(0);
    ME_DATA->setDate(Oggi());
    m_articoli->Azzera();
    if (t.articoli.IsOpen()) {
        // The hidden combo is put on its fourth entry, the location order. The handler is called
        // by hand because setting an index that is already current emits no signal.
        m_articoli->CB_TIPOORD->setCurrentIndex(3);
        m_articoli->CB_TIPOORDChange();
    }
    Mostra_comando(TB_MODIFICA, false);
    Mostra_comando(TB_FILTRO, false);
    m_articoli->ED_CODICEINI->setFocus();
}

// Follows the exit from a field: the causals first, then the status edits, then the fields of the
// shared selection, and last the two fields added by this form.
void TFM_SEARVEGI::Uscita_campo(QWidget *w, bool cambiato)
{
    // Called even when nothing changed; Cerca_causale_rettifica itself returns early if the number
    // is the one already chosen.
    if (w == AE_CODCAUSAS || w == AE_CODCAUSAC) {
        Cerca_causale_rettifica(w == AE_CODCAUSAC, false);
        return;
    }
    // The status edits are filled by their lists only.
    if (w->objectName().startsWith(u"ED_STATUS"))
        return;
    // True means that the shared selection has dealt with the field.
    if (m_articoli->Uscita(w, cambiato))
        return;
    if (w == ED_ZFORN && cambiato)
        Cerca_sigla(false);
    // A failed search opens the list of articles, so an emptied field is left alone instead of
    // being searched.
    if (w == ED_ARTICOLO && cambiato && !ED_ARTICOLO->text().trimmed().isEmpty())
        Cerca_articolo(false);
}

void TFM_SEARVEGI::Cerca_sigla(bool lista)
{
    Cerca_sigla_campo(ED_ZFORN, LB_D_ZFORN, lista, &m_t->artcasf);
}

// From the button the list opens at once; from the field the typed code is searched first, and the
// list opens only if that finds nothing.
void TFM_SEARVEGI::Cerca_articolo(bool lista)
{
    Tabella &a = m_t->articoli;
    const QString testo = ED_ARTICOLO->text().trimmed();
    if (!lista) {
        // Found codes are written back in upper case and trimmed, in the form the search returned
        // them.
        Articolo_cercato c{.testo = testo, .ordine = 1, .articoli = &a, .ripristina = true, .altre_chiavi = false};
        if (Trova_articolo(c) > 0) {
            ED_ARTICOLO->setText(c.codice.trimmed().toUpper());
            return;
        }
    }
    // The list works on the same ARTICOLI table, so position and order are kept and put back
    // afterwards.
    const uint32_t qui = a.RecNo();
    const int ordine = a.IndexOrd();
    const int r = Apri_lista_articoli(a, {.codice = testo, .ordine = 1});
    // The code must be read before the position is restored, because the chosen article is the
    // current record of the table only until then. Leaving the list without a choice empties the
    // field.
    ED_ARTICOLO->setText(r != 0 ? a.GetTrimString("CODICE").toUpper() : QString());
    a.SetOrder(ordine);
    // Record 0 means there was no position to go back to.
    if (qui > 0)
        a.Go(qui);
    ED_ARTICOLO->setFocus();
}

// Keeps three things in step for one causal: the number in the edit, its description and the
// chosen number in m_carico or m_scarico. Controlli later accepts an edit only if it equals the
// chosen number, so each branch must update them together.
void TFM_SEARVEGI::Cerca_causale_rettifica(bool carico, bool lista)
{
    ui::AlignEdit *e = carico ? AE_CODCAUSAC : AE_CODCAUSAS;
    ui::DescLabel *l = carico ? LB_D_CAUSALEC : LB_D_CAUSALES;
    // A reference, so that the assignments below change the member itself.
    int &scelta = carico ? m_carico : m_scarico;
    const char *xbase = carico ? kCarico_xbase : kScarico_xbase;
    const char *sql = carico ? kCarico_sql : kScarico_sql;
    const int numero = Stringa_in_intero(e->text());
    if (!lista) {
        // Empty, zero or negative input means no causal and is no error here; Controlli decides
        // whether that is allowed.
        if (numero <= 0) {
            e->clear();
            scelta = 0;
            l->clear();
            return;
        }
        // Leaving the field unchanged costs no search, and the description is already right.
        if (numero == scelta)
            return;
        QString desc;
        const int r =
            Cerca_causale(numero, desc, false, &m_t->causamag, QString::fromLatin1(xbase), QString::fromLatin1(sql));
        // A number without a description counts as not found and leads to the list below.
        if (r > 0 && !desc.trimmed().isEmpty()) {
            scelta = r;
            l->setText(desc);
            return;
        }
    }
    QString desc;
    // Reached from the button or after a failed search. Closing the list without a choice gives 0
    // and clears edit and description, so a number refused by the filter cannot stay in the field.
    const int r =
        Cerca_causale(numero, desc, true, &m_t->causamag, QString::fromLatin1(xbase), QString::fromLatin1(sql));
    scelta = r > 0 ? r : 0;
    e->setText(scelta > 0 ? QString::number(scelta) : QString());
    l->setText(scelta > 0 ? desc : QString());
    e->setFocus();
}

// Opens the tree for one of the five status edits, which receives the codes chosen there.
void TFM_SEARVEGI::BTR_STATUSClick(const QString &edit)
{
    QLineEdit *e = m_articoli->Filtro(edit);
    if (!e)
        return;
    // "ED_STATUS" has nine characters, so "ED_STATUSB" gives "B" and the plain name gives an empty
    // text.
    const QString lettera = edit.mid(9); // "" or "A" .. "D"
    // Hidden while the tree is open, so that the run is not started with the choice half made;
    // Su_chiusura shows it again.
    Mostra_comando(TB_CONF, false);
    Albero->Apri(e,
                 QStringLiteral("Selezionare gli status ") + (lettera.isEmpty() ? QString() : lettera + u' ') +
                     QStringLiteral("da elaborare.  [ESC per uscire]"),
                 QStringLiteral("Status") + (lettera.isEmpty() ? QString() : u' ' + lettera));
}

// Checks the entries and ends by locking ARTICOLI. The lock comes last, so none of the earlier
// refusals leaves the table locked. When true is returned the lock is still held, and it is given
// back by Azzera_variabili or after a written correction.
bool TFM_SEARVEGI::Controlli()
{
    // With the tree still open the status choice is not finished.
    if (Albero->isVisible())
        return false;
    const Tabelle &t = *m_t;
    // An invalid date stands for no limit, which is also how Interroga reads it.
    m_fino_a = {};
    const QString fino = ME_DATAFIN->dateText();
    if (!ME_DATAFIN->isEmptyDate() && Controllo_data(fino, false, true))
        m_fino_a = QDate::fromString(Completa_data(fino), QStringLiteral("dd.MM.yyyy"));
    // The edits are read again and compared with the chosen causals. A number typed but not yet
    // accepted, for example 12 in the edit while m_scarico is still 0, is stopped here. Two empty
    // fields match 0 and pass.
    const int s = Stringa_in_intero(AE_CODCAUSAS->text()), c = Stringa_in_intero(AE_CODCAUSAC->text());
    if (s != m_scarico || s < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale per scarico rettifica in modo corretto"));
        AE_CODCAUSAS->setFocus();
        return false;
    }
    if (c != m_carico || c < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale per carico rettifica in modo corretto"));
        AE_CODCAUSAC->setFocus();
        return false;
    }
    // Both or neither: counted differences can go either way, so one causal alone would leave half
    // of them without a movement.
    if ((m_scarico > 0) != (m_carico > 0)) {
        Mostra_messaggio(QStringLiteral(
            "ATTENZIONE !\n\nNon è possibile selezionare solo una causale per l'eventuale rettifica delle "
            "giacenze.\n\nBisogna selezionare entrambe le causali di scarico e carico rettifica."));
        AE_CODCAUSAS->setFocus();
        return false;
    }
    // Without causals the list cannot be edited and a correction can only restore the inconsistent
    // stock, so the user must agree to that first.
    if (m_scarico == 0) {
        if (Chiedi_conferma(
                QStringLiteral("ATTENZIONE !\n\nSi è deciso di non impostare le causali di rettifica giacenze.\n\nNon "
                               "sarà possibile imputare manualmente le eventuali variazioni,\nma sarà possibile "
                               "ripristinare le anomalie riscontrate dal ricalcolo\nautomatico delle giacenze.\n\nSi è "
                               "sicuri di continuare ?"),
                kTitolo_verifica, 292) != Si) {
            ME_DATA->setFocus();
            return false;
        }
    } else {
        // The registration date is used by the movements, so it is checked only when causals are
        // set. The tests run in sequence and the first failure gives the message.
        const QString data = ME_DATA->dateText();
        QString errore;
        if (ME_DATA->isEmptyDate() || !Controllo_data(data, false, true))
            errore = QStringLiteral("ATTENZIONE ! Inserire la data di Registrazione");
        else if (Completa_data(data) != data)
            errore = QStringLiteral("ATTENZIONE ! La data di Registrazione è errata.");
        else {
            Tabella &ditta = Ditta();
            ditta.GoTop();
            // Year, month and day in this order make the comparison of texts a comparison of
            // dates: within one year, "0131" sorts before "0201". Both ends of the working period
            // are accepted.
            const QString g = Data_in_aaaammgg(data);
            if (g < ditta.GetDate("DI_DATAILA").toString(QStringLiteral("yyyyMMdd")) ||
                g > ditta.GetDate("DI_DATAFLA").toString(QStringLiteral("yyyyMMdd")))
                errore = QStringLiteral("ATTENZIONE ! Data Registrazione inferiore o superiore al periodo di lavoro.");
        }
        if (!errore.isEmpty()) {
            Mostra_messaggio(errore);
            ME_DATA->setFocus();
            return false;
        }
    }
    if (Chiedi_conferma(
            QStringLiteral(
                "ATTENZIONE !\n\nPer un corretto ricalcolo delle giacenze e per un'eventuale conferma\ndelle "
                "variazioni è necessario bloccare la Tabella degli Articoli.\n\nTale operazione non permette "
                "ad altri utenti di operare su tale tabella\nad esempio per l'emissione di un "
                "documento.\n\nE' consigliabile effettuare tale operazione solo nei tempi in cui il lavoro è "
                "fermo.\n\nSi è sicuri di continuare ?"),
            kTitolo_verifica, 292) != Si) {
        ME_DATA->setFocus();
        return false;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Lock in corso... "));
    SB_INFO->setPanelText(1, QString());
    // On failure whatever was locked is released at once and the user stays on the selection. The
    // casts are needed only because t is a const reference; the table itself is not const.
    if (!Blocca_tabella(const_cast<Tabella &>(t.articoli))) {
        const_cast<Tabella &>(t.articoli).Unlock(0);
        SB_INFO->setPanelText(0, QString());
        ME_DATA->setFocus();
        return false;
    }
    return true;
}

// Copies the selection into the request for Verifica_giacenze and lets it deliver one article at a
// time into _ARVEGI. False means there is no list to show: a table error, a stop or an empty
// result.
bool TFM_SEARVEGI::Interroga()
{
    Tabelle &t = *m_t;
    // Rows are appended below, so those of an earlier run must go first.
    t.lavoro.SetOrder(0);
    t.lavoro.Zap();
    Selezione_verifica_giacenze s;
    const Valori_selezione_articoli v = m_articoli->Valori();
    // The two range fields hold locations here, not article codes.
    s.da = m_articoli->ED_CODICEINI->text();
    s.a = m_articoli->ED_CODICEFIN->text();
    s.articolo = ED_ARTICOLO->text();
    s.categoria = v.categoria;
    s.tipo_prod = v.tipo_prod;
    s.gruppo = v.gruppo;
    s.zforn = ED_ZFORN->text().trimmed();
    // The position in s.status follows the order of these names, from the plain status to D; a
    // filter that does not exist counts as empty.
    int i = 0;
    for (const char *n : {"ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC", "ED_STATUSD"}) {
        QLineEdit *e = m_articoli->Filtro(QString::fromLatin1(n));
        s.status[size_t(i++)] = e ? e->text() : QString();
    }
    s.mmcc = v.mmcc;
    s.ssss = v.ssss;
    s.giacenza = CB_GIACENZA->currentIndex();
    s.fino_a = m_fino_a;
    Verifica_giacenze ver({t.articoli, t.causamag, t.movdet, t.fatmov, t.bolmov, t.ricmov, t.ricevute, t.offmov,
                           t.officina, &t.tagliand, &t.taglidet},
                          s);
    ver.Al_avviso([](const QString &testo) { Mostra_messaggio(testo); });
    Operazione_lunga op(Barra(), kTitolo_verifica);
    // Below zero there is no result and the method ends without a message; zero means that no
    // article matched, and the user is told.
    int n = -1;
    try {
        n = ver.Esegui(
            [&t](const Articolo_verificato &a) {
                Tabella &w = t.lavoro;
                w.AppendBlank();
                w.ReplaceString("CODICE", a.codice);
                w.ReplaceString("ZFORN", a.zforn);
                w.ReplaceString("DESCART", a.descrizione);
                w.ReplaceString("UBICAZIONE", a.ubicazione);
                // The record number in ARTICOLI, handed later to Correggi_giacenze to find the
                // article.
                w.ReplaceDouble("ARTREC", a.record);
                w.ReplaceDouble("QTAART", a.qtaart);
                w.ReplaceDouble("IMPART", a.impart);
                w.ReplaceDouble("GIAART", a.giaart);
                // The new quantity starts equal to the recomputed stock, so a row nobody touches
                // proposes the recomputed value. OKRIP is not written here: it marks the rows
                // typed by hand.
                w.ReplaceDouble("NUOVAGIA", a.giacal);
                w.ReplaceDouble("QTACAL", a.qtacal);
                w.ReplaceDouble("IMPCAL", a.impcal);
                w.ReplaceDouble("GIACAL", a.giacal);
                w.Commit();
            },
            [&op](const QString &p0, const QString &p1) {
                // An empty first text leaves the first panel as it is, while the second panel is
                // updated at each call.
                if (!p0.isEmpty())
                    op.mostra(p0, 0);
                op.mostra(p1, 1);
                // False asks the computation to stop after the user has abandoned it.
                return !op.abbandonato();
            });
        if (m_fino_a.isValid()) {
            // The counted quantity starts empty with a limit date.
            for (t.lavoro.GoTop(); !t.lavoro.Eof(); t.lavoro.Skip()) {
                // Rewriting while moving through the table does not disturb the loop, because
                // NUOVAGIA is in neither index key.
                t.lavoro.ReplaceDouble("NUOVAGIA", 0);
                t.lavoro.Commit();
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    if (n < 0)
        return false;
    if (n == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return true;
}

// The rows are already in _ARVEGI, so the statement just reads that table and needs no parameters.
void TFM_SEARVEGI::Istruzione(QString &sql, std::vector<SqlValue> &) const
{
    sql = QStringLiteral("SELECT * FROM ") +
          Percorso_tabella_sql(Sessione_corrente().Area_comune_2, QStringLiteral("_ARVEGI"));
}

// Rebuilds the grid from _ARVEGI in the current order, leaving out the consistent rows when the
// filter is on. Since typed quantities are stored in the table by writeBack, they survive a
// reload.
void TFM_SEARVEGI::Carica_griglia()
{
    Tabella &w = m_t->lavoro;
    // Interroga leaves the table without an order, so a new list starts by location; an order
    // chosen on the header is kept.
    if (w.IndexOrd() == 0)
        w.SetOrder(1);
    std::vector<ui::RowsetModel::Row> righe;
    for (w.GoTop(); !w.Eof(); w.Skip()) {
        // The opposite of Riga_incongruente: a row is skipped when both stock and commitment
        // agree.
        if (m_filtro && w.GetDouble("QTAART") == w.GetDouble("QTACAL") &&
            w.GetDouble("IMPART") == w.GetDouble("IMPCAL"))
            continue;
        ui::RowsetModel::Row r;
        // Ties the grid row to its record; writeBack and TB_MODIFICAClick use it to find the
        // record again.
        r.recno = w.RecNo();
        // The values follow the order of the columns set up in the constructor.
        for (const char *f : {"UBICAZIONE", "ZFORN", "CODICE", "DESCART"})
            r.values.emplace_back(w.GetTrimString(f));
        for (const char *f : {"NUOVAGIA", "GIAART", "QTAART", "IMPART", "GIACAL", "QTACAL", "IMPCAL"})
            r.values.emplace_back(w.GetDouble(f));
        righe.push_back(std::move(r));
    }
    Lista()->Carica(std::move(righe));
}

// The list is ready, so the correction and the filter become available.
void TFM_SEARVEGI::Dopo_risultato()
{
    Mostra_comando(TB_MODIFICA, true);
    Mostra_comando(TB_FILTRO, true);
    SB_INFO->setPanelText(0, QStringLiteral(" CTRL+X Esporta in Excel"));
    SB_INFO->setPanelText(1, QString());
}

// Switches between all rows and the inconsistent ones. This affects more than the view:
// TB_MODIFICAClick corrects the rows shown, and the print applies the same filter.
void TFM_SEARVEGI::TB_FILTROClick()
{
    if (!Risultato())
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Filtro dati in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_filtro = !m_filtro;
    Carica_griglia();
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QStringLiteral(" CTRL+X Esporta in Excel"));
    SB_INFO->setPanelText(1, QString());
    Lista()->griglia->setFocus();
}

// Chooses who gets a key first: the open status tree, then the list, then the base class.
bool TFM_SEARVEGI::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter is reported as handled even when the tree does not use it, so that it does not reach
    // the form behind.
    if (Albero->isVisible() && (w == Albero->dxTL_STA || Albero->isAncestorOf(w)))
        return Albero->Tasto(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // On the list the grid's keys come first (F10 is the correction there).
    if (Risultato() && Lista() && w == Lista()->griglia && Tasto_lista(e))
        return true;
    return Lista_stampa::inputKeyDown(w, e);
}

// Handles the keys of the list; true means the key is used up. It serves both the grid's own key
// hook and inputKeyDown, so the two ways behave alike.
bool TFM_SEARVEGI::Tasto_lista(QKeyEvent *e)
{
    ui::DataGrid *g = Lista()->griglia;
    // True when no cell is being edited. Print, correction and export wait for that, because a
    // value still in the editor has not yet reached _ARVEGI.
    const bool riposo = !g->recordEditing();
    switch (e->key()) {
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F9:
        // During an edit the key is used up without effect, so it does not go on to another
        // handler. F10 works the same way.
        if (riposo)
            TB_PRINTClick();
        return true;
    case Qt::Key_F10:
        if (riposo)
            TB_MODIFICAClick();
        return true;
    // Swallowed: the rows come from the computation and none can be added by hand.
    case Qt::Key_Insert:
        return true;
    case Qt::Key_X:
        if (riposo && (e->modifiers() & Qt::ControlModifier)) {
            Esporta_griglia_excel(QStringLiteral("Articoli Verifica Giacenze"), *g, SB_INFO);
            return true;
        }
        return false;
    case Qt::Key_Up:
        // On an empty list the key stops here; otherwise the grid moves the cursor as usual.
        return g->model()->rowCount() == 0;
    case Qt::Key_Space: {
        const QModelIndex i = g->currentIndex();
        // The flags of the cell tell whether it can be edited; if not, the key is left to the
        // grid.
        if (!riposo || !i.isValid() || !(i.flags() & Qt::ItemIsEditable))
            return false;
        g->edit(i);
        // The caret after the cell's text.
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()); e && e->parentWidget() == g->viewport())
            e->setCursorPosition(int(e->text().trimmed().size()));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While a cell is edited Enter belongs to its editor; the move follows from the
        // closeEditor connection made in the constructor.
        if (!riposo)
            return false;
        Invio_lista();
        return true;
    default:
        return false;
    }
}

// Moves the cursor for fast counting: from a column left of the new quantity it jumps there, on
// the new quantity it goes one row down, and further right it goes one column on. On the last row
// or the last column it stays where it is.
void TFM_SEARVEGI::Invio_lista()
{
    ui::DataGrid *g = Lista()->griglia;
    const QModelIndex i = g->currentIndex();
    const int nuova = Lista()->Colonna(QStringLiteral("NUOVAGIA"));
    if (!i.isValid())
        return;
    if (i.column() < nuova)
        g->setCurrentIndex(i.siblingAtColumn(nuova));
    else if (i.column() == nuova) {
        // Below the last row the index is invalid, and the cursor does not move.
        const QModelIndex sotto = i.sibling(i.row() + 1, nuova);
        if (sotto.isValid())
            g->setCurrentIndex(sotto);
    } else if (i.column() + 1 < g->model()->columnCount())
        g->setCurrentIndex(i.siblingAtColumn(i.column() + 1));
}

// Writes the corrections after a confirmation. It reopens TAB_MAG, collects the shown rows from
// _ARVEGI and passes them to Correggi_giacenze. Only a written result resets the form; a refused
// one returns to the list with the typed quantities still there.
void TFM_SEARVEGI::TB_MODIFICAClick()
{
    if (!Risultato())
        return;
    if (Chiedi_conferma(
            QStringLiteral(
                "ATTENZIONE !\n\nVariazione Giacenze.\n\nSe sono state specificate le Causali di Rettifica, "
                "in base alle variazioni\neffettuate per le giacenze, verranno generati uno o due movimenti "
                "di magazzino\nrelativi al carico e/o scarico delle quantità impostate.\n\nAltrimenti "
                "verranno ripristinate le giacenze dei soli codici incongruenti.\n\nConfermi le variazioni ?"),
            kTitolo_verifica, 292) != Si)
        return;
    Tabelle &t = *m_t;
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Lock in corso ..."));
    SB_INFO->setPanelText(1, QString());
    // The counter's table opened anew before its number is taken.
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        t.tab_mag.Close();
        Tabella catalogo(QStringLiteral("TABM2"));
        bool aperta = Apri_archivi(false, {&t.tab_mag}, {}, catalogo, true);
        // Refreshing and moving to both ends makes the table be read now, so that a fault shows up
        // before anything is corrected. A TableError counts like a failed opening.
        if (aperta)
            try {
                t.tab_mag.Refresh();
                t.tab_mag.GoBottom();
                t.tab_mag.GoTop();
            } catch (const TableError &) {
                aperta = false;
            }
        QApplication::restoreOverrideCursor();
        if (!aperta) {
            SB_INFO->setPanelText(0, QString());
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
            // Without this table the correction cannot go on, so the form is closed instead of
            // returning to the list.
            close();
            return;
        }
    }
    // The rows the list shows (its filter too), in the table's own order.
    std::vector<uint32_t> record;
    for (const ui::RowsetModel::Row &r : Lista()->Righe().rows())
        record.push_back(r.recno);
    std::sort(record.begin(), record.end());
    std::vector<Riga_correzione> righe;
    for (const uint32_t r : record) {
        // Values are taken from the table and not from the grid, which has no columns for ARTREC
        // and OKRIP.
        t.lavoro.Go(r);
        // contata tells a quantity typed by hand from a starting value. With a limit date NUOVAGIA
        // starts at 0, so 0 with OKRIP at 1 is a count of zero, while 0 with OKRIP at 0 is a row
        // not yet counted.
        righe.push_back({.record = uint32_t(t.lavoro.GetDouble("ARTREC")),
                         .codice = t.lavoro.GetTrimString("CODICE"),
                         .descrizione = t.lavoro.GetTrimString("DESCART"),
                         .qtacal = t.lavoro.GetDouble("QTACAL"),
                         .impcal = t.lavoro.GetDouble("IMPCAL"),
                         .nuova = t.lavoro.GetDouble("NUOVAGIA"),
                         .contata = t.lavoro.GetDouble("OKRIP") != 0});
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, QStringLiteral(" Aggiornamento in corso ..."));
    // The record numbers in righe refer to ARTICOLI, which Controlli locked before the
    // computation. The limit date goes along too, as the rows were computed up to it.
    const Esito_correzione_giacenze e =
        Correggi_giacenze({t.articoli, t.movmag, t.movdet, t.causamag, t.depositi, t.tab_mag, t.tab_iva, t.tab_cls},
                          {.causale_scarico = m_scarico,
                           .causale_carico = m_carico,
                           .data = QDate::fromString(ME_DATA->dateText(), QStringLiteral("dd.MM.yyyy")),
                           .fino_a = m_fino_a,
                           .fase =
                               [this](int n) {
                                   // Repainted by hand, because the event loop does not run during
                                   // this call and the text would appear only at the end.
                                   SB_INFO->setPanelText(0, QStringLiteral(" Fase %1 di 3 in corso ...").arg(n));
                                   SB_INFO->repaint();
                               },
                           .passo =
                               [this](int n, int massimo) {
                                   // The maximum is set before the value, since QProgressBar
                                   // ignores a value outside its range.
                                   ProgressBar->setMaximum(massimo);
                                   ProgressBar->setValue(n);
                                   ProgressBar->show();
                                   ProgressBar->repaint();
                               }},
                          righe);
    // Hidden and set back to zero whatever the outcome, so the next run starts clean.
    ProgressBar->hide();
    ProgressBar->setValue(0);
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    using Stato = Esito_correzione_giacenze::Stato;
    // Nothing is reset here and ARTICOLI is not unlocked, so the user can change the quantities
    // and confirm again on the same figures.
    if (e.stato != Stato::Scritto) {
        if (!e.messaggio.isEmpty())
            Mostra_messaggio(e.messaggio);
        Lista()->griglia->setFocus();
        return;
    }
    // Unlocked before the message, so that the other users do not wait until it is closed.
    t.articoli.Unlock(0);
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Fine Aggiornamento"));
    Azzera_variabili();
}

// Texts for the heading of the print, describing the selection on three labels: the location
// range, then the filters by category, product type, status and supplier code, then group,
// supplier and stock. Unused filters are mostly left out, while the stock filter is stated in each
// case.
std::vector<std::pair<QString, QString>> TFM_SEARVEGI::Etichette() const
{
    QString inte2, inte3;
    const Valori_selezione_articoli v = m_articoli->Valori();
    inte2 += m_articoli->Testo_filtri({QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_TIPO_PROD")});
    // The names and the titles run in parallel: the title at a position belongs to the edit at the
    // same position.
    const char *nomi[] = {"ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC", "ED_STATUSD"};
    const char *titoli[] = {"St. : ", "St. A : ", "St. B : ", "St. C : ", "St. D : "};
    for (int i = 0; i < 5; ++i)
        if (QLineEdit *e = m_articoli->Filtro(QString::fromLatin1(nomi[i])); e && !e->text().trimmed().isEmpty())
            inte2 += QString::fromLatin1(titoli[i]) + e->text().trimmed() + QStringLiteral("  ");
    if (!ED_ZFORN->text().trimmed().isEmpty())
        inte2 += QStringLiteral("Sigla Forn. : ") + ED_ZFORN->text().trimmed() + u'/' + LB_D_ZFORN->text() +
                 QStringLiteral("  ");
    inte3 += m_articoli->Testo_filtri({QStringLiteral("ED_GRUPPO")});
    // The supplier is printed only when both parts of its code are set and the description label
    // exists.
    if (v.mmcc > 0 && v.ssss > 0 && m_articoli->LB_D_FORNITORE)
        inte3 += QStringLiteral("Fornitore : ") + m_articoli->LB_D_FORNITORE->text() + QStringLiteral("  ");
    inte3 += QStringLiteral("Giacenza : ") + CB_GIACENZA->currentText() + QStringLiteral("  ");
    return {{QStringLiteral("LBS_INTE1"),
             QStringLiteral("Da ubicazione : ") + m_articoli->ED_CODICEINI->text().trimmed() +
                 QStringLiteral(" a ubicazione : ") + m_articoli->ED_CODICEFIN->text().trimmed()},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_INTE3"), inte3}};
}

// Supplies the print with the rows of _ARVEGI, in the order and with the filter of the list, so
// that paper and screen agree.
std::unique_ptr<report::Pipeline> TFM_SEARVEGI::Pipeline_righe()
{
    Tabella &w = m_t->lavoro;
    if (w.IndexOrd() == 0)
        w.SetOrder(1);
    // Copied, so that switching the filter later does not change the rows of a print already
    // prepared; the table is captured by reference and lives in m_t.
    const bool filtro = m_filtro;
    return Righe_tabella_stampa(w, [&w, filtro] {
        return !filtro || w.GetDouble("QTAART") != w.GetDouble("QTACAL") ||
               w.GetDouble("IMPART") != w.GetDouble("IMPCAL");
    });
}

} // namespace vorn
