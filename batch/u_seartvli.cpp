/*
 * Changes article price lists in bulk: the operator picks articles and up to kRighe rows of
 * "update this list from that one", checks the computed prices in a grid and then confirms them.
 * Lavoro checks the rows, lets Calcola_variazione_listini fill the work table and opens the
 * review; Cella_valida keeps price, percentage and tick consistent during editing, and
 * TB_CONLISClick writes the result under lock. A second path, TB_LISDEFClick, compares two lists
 * into the same work table for viewing, printing or a spreadsheet. The two paths exclude each
 * other through d->in_lista, and Azzera_variabili is the way back to the selection page from both.
 */
#include "batch/u_seartvli.h"

#include "batch/u_seartvci.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/ripristini/scrittura_registrata.h"
#include "lib/ripristini/variazione_listini.h"
#include "lib/scambio/aumenti_listini.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"
#include "selezioni/form_agenti.h"
#include "selezioni/lista_selezione.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

// Set by formShow() and cleared by the destructor, so it is null until the form has been shown
// once.
TFM_SEARTVLI *FM_SEARTVLI = nullptr;

namespace {

const QString kModello_variazione = QStringLiteral("Articoli - Aumenti Differenze tra listini.RTM");

// Four decimals, for the list prices before VAT. The trim takes off the blanks that the
// fixed-width picture leaves around a short number.
QString valore(double v)
{
    return Formatta_picture(v, Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,9999"), .decimali = 4})
        .trimmed();
}
// Two decimals, used by the comparison for the VAT-inclusive prices and their difference.
QString valore2(double v)
{
    return Formatta_picture(v, Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2})
        .trimmed();
}
QString percento(double v)
{
    return Formatta_picture(v, Formato_picture{.picture = QStringLiteral("@ZE 99999,99"), .decimali = 2}).trimmed();
}

// The converted name is a temporary that lives until the end of the call expression, so its
// pointer is good for the duration of Colonna_lavoro and no longer.
ui::GridColumn colonna(const QString &griglia, const QString &campo, const QString &titolo, int banda, char tipo,
                       int larghezza)
{
    return Form_agenti::Colonna_lavoro(griglia, campo.toLatin1().constData(), titolo, banda, tipo, larghezza, true);
}

// A long step on the form's bar with its Esc question and status; false
// when a table failed (shown).
bool Passo_lungo(Avanzamento *barra, const QString &titolo, const QString &stato,
                 const std::function<void(Operazione_lunga &)> &passo)
{
    // True means just that no TableError was thrown. An interruption by the user is not reported
    // here: callers read it from the result that their step filled in.
    Operazione_lunga op(barra, titolo);
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(stato);
    try {
        passo(op);
    } catch (const TableError &x) {
        Mostra_errore_tabella(x);
        return false;
    }
    return true;
}

// The row number (from 0) of a numbered field of the work table.
int riga_campo(const QString &campo)
{
    // "PREZZO_V3" gives 2, while "CODICE" and an empty name give -1. A single digit is read, so
    // the numbering of the fields works up to nine rows.
    const QChar u = campo.isEmpty() ? QChar() : campo.back();
    return u.isDigit() ? u.digitValue() - 1 : -1;
}

} // namespace

// Holds the tables, the options read at each show and the state of the current computation, which
// the grid callbacks read while a list is open.
struct TFM_SEARTVLI::Dati
{
    // The one work table serves both the review and the comparison, so each run replaces what the
    // other left in it, and Azzera_variabili detaches both grids from it.
    Tabella listini{QStringLiteral("LISTINI")}, desclist{QStringLiteral("DESCLIST")}, ditta{QStringLiteral("DITTA")},
        tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")},
        lavoro{Nome_lavoro_variazione_listini()};
    // Read from the INI files by formShow(): fuorilistino enables the F3 toggle, esclisric lifts
    // the CONSIDERA condition from the selection, differenza shows the comparison button.
    bool fuorilistino = false, esclisric = false, differenza = false;
    Impostazioni_aumenti aumenti;
    // Has one element per form row, unused rows included (bersaglio 0), so that element k matches
    // the work fields ending in k + 1.
    std::vector<Riga_variazione_listino> righe; // of the last computation
    QStringList testi;                          // the targets' item texts
    QDate data_variazione;
    bool abilita = false;  // the "da" values editable and written
    // Also set while the comparison is shown. It stops Lavoro and TB_LISDEFClick from starting a
    // new run over the rows on screen.
    bool in_lista = false; // the review is shown
    QString listino_primo; // the comparison's first list, as its item reads
};

// Builds the three pages in code and moves the selection panel made by the base class into the
// first one. The lists are still empty here: formShow() fills them.
TFM_SEARTVLI::TFM_SEARTVLI(QWidget *owner)
    : Lavoro_articoli(
          owner, {.nome = QStringLiteral("FM_SEARTVLI"), .titolo = QStringLiteral(" Articoli - Variazione Listini")},
          {.mezzi = false,
           .ordini = 3,
           .fornitore_forab = true,
           .intervallo_memorizzato = false,
           .lista_fornitori = Selezione_articoli::Impostazioni::Lista_fornitori::Codici_contabili}),
      d(std::make_unique<Dati>())
{
    // The panel's own page is found through one of its controls; the VAT and date fields are added
    // to it first and then travel with it into the new page.
    QWidget *pagina = Pannello().CB_TIPOORD->parentWidget();
    ED_ALQIVA = new ui::CodeEdit(pagina, QStringLiteral("ED_ALQIVA"), 4);
    ED_ALQIVA->setProperty("Tag", 1);
    BTR_ALQIVA = new ui::LookupButton(pagina, QStringLiteral("BTR_ALQIVA"));
    BTR_ALQIVA->setToolTip(QStringLiteral("Ricerca il codice Iva"));
    // The search is limited to sales VAT codes. When nothing is chosen the field is emptied, so an
    // unknown code does not stay in the selection.
    QObject::connect(BTR_ALQIVA, &QToolButton::clicked, this, [this] {
        Codice_cercato c{.codice = ED_ALQIVA->text(),
                         .lista = true,
                         .filtro_xbase = TFM_SEARTVCI::Filtro_iva_vendite(),
                         .filtro_sql = TFM_SEARTVCI::Filtro_iva_vendite_sql()};
        ED_ALQIVA->setText(Cerca_codice_iva(c) > 0 ? c.codice_trovato : QString());
        ED_ALQIVA->setFocus();
    });
    ME_DATAAGG = new ui::DateEdit(pagina, QStringLiteral("ME_DATAAGG"));
    ME_DATAVAR = new ui::DateEdit(pagina, QStringLiteral("ME_DATAVAR"));
    Riga(QStringLiteral("Codice IVA"), {ED_ALQIVA, BTR_ALQIVA});
    Riga(QStringLiteral("Ultima variazione al"), {ME_DATAAGG});
    Riga(QStringLiteral("Data variazione"), {ME_DATAVAR});

    // The pages: the selection with the rows, the review, the comparison.
    PC_PAGINE = new ui::PageControl(this, QStringLiteral("PC_PAGINE"));
    // Taking the panel out of the body's layout makes room for the page control at position 0; the
    // panel gets its new parent further down, when the selection page exists.
    Corpo()->removeWidget(pagina);
    Corpo()->insertWidget(0, PC_PAGINE, 1);
    dxTS_SELEZIONI = new QWidget();
    dxTS_SELEZIONI->setObjectName(QStringLiteral("dxTS_SELEZIONI"));
    auto *sel = new QVBoxLayout(dxTS_SELEZIONI);
    auto *testa = new QHBoxLayout();
    testa->addWidget(new QLabel(QStringLiteral("SELEZIONE ARTICOLI"), dxTS_SELEZIONI));
    testa->addStretch();
    Image4 = Pulsante_modello(dxTS_SELEZIONI, "Image4", QStringLiteral("Modifica il modello di stampa"));
    QObject::connect(Image4, &QToolButton::clicked, this, [this] { Image4Click(); });
    testa->addWidget(Image4);
    sel->addLayout(testa);
    pagina->setParent(dxTS_SELEZIONI);
    sel->addWidget(pagina);
    sel->addWidget(new QLabel(QStringLiteral("SELEZIONE LISTINI"), dxTS_SELEZIONI));
    auto *righe = new QWidget(dxTS_SELEZIONI);
    righe->setObjectName(QStringLiteral("PN_RIGHE"));
    auto *g = new QGridLayout(righe);
    g->setContentsMargins(0, 0, 0, 0);
    // The titles follow the order in which the controls of a row are added to the grid below; a
    // column added to one must be added to the other at the same place.
    const QStringList teste{QStringLiteral("aggiorna\nlistino"),       QStringLiteral("preleva da\nlistino"),
                            QStringLiteral("importo di\nvariazione"),  QStringLiteral("% o valore\ndi variazione"),
                            QStringLiteral("tipo di\nvariazione"),     QStringLiteral("arrotondamento\ndecimali"),
                            QStringLiteral("tipo di\narrotondamento"), QStringLiteral("ricarico\nautomatico")};
    for (int c = 0; c < teste.size(); ++c)
        g->addWidget(new QLabel(teste[c], righe), 0, c);
    // Object names count from 1 and the arrays from 0: CB_AGGIORNA1 is CB_AGGIORNA[0]. The work
    // table fields use the same numbering from 1.
    for (int k = 0; k < kRighe; ++k) {
        const QString n = QString::number(k + 1);
        CB_AGGIORNA[k] = Lista_riga(righe, QStringLiteral("CB_AGGIORNA") + n);
        CB_LISTINO[k] = Lista_riga(righe, QStringLiteral("CB_LISTINO") + n);
        AE_LISTINO[k] = Numero_riga(righe, QStringLiteral("AE_LISTINO") + n, 4, 15);
        AE_RICARICO[k] = Numero_riga(righe, QStringLiteral("AE_RICARICO") + n, 5, 12);
        // Lavoro casts the chosen position straight to Tipo_variazione, and CB_TIPORICChange takes
        // position 1 as "% di ricarico", so the order of these texts must stay in step with the
        // enumeration.
        CB_TIPORIC[k] = Lista_riga(righe, QStringLiteral("CB_TIPORIC") + n,
                                   {QStringLiteral("% percentuale"), QStringLiteral("% di ricarico"),
                                    QStringLiteral("moltiplica"), QStringLiteral("dividi")});
        // Here the position is itself the number of decimals: item 2 reads "2" and is passed on as
        // 2.
        CB_DECIMALI[k] = Lista_riga(righe, QStringLiteral("CB_DECIMALI") + n,
                                    {QStringLiteral("zero"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("4")});
        // The position is cast to Arrotondamento in Lavoro, so these texts also follow the order
        // of that enumeration.
        CB_ARROTONDA[k] =
            Lista_riga(righe, QStringLiteral("CB_ARROTONDA") + n,
                       {QStringLiteral("matematico"), QStringLiteral("per eccesso"), QStringLiteral("per difetto")});
        CB_RICAUT[k] = Lista_riga(righe, QStringLiteral("CB_RICAUT") + n, {QStringLiteral("No"), QStringLiteral("Si")});
        int c = 0;
        // Grid row 0 holds the titles, hence k + 1; c moves one column to the right for each
        // control.
        for (QWidget *w :
             std::initializer_list<QWidget *>{CB_AGGIORNA[k], CB_LISTINO[k], AE_LISTINO[k], AE_RICARICO[k],
                                              CB_TIPORIC[k], CB_DECIMALI[k], CB_ARROTONDA[k], CB_RICAUT[k]})
            g->addWidget(w, k + 1, c++);
        // Widens the drop-down part alone, so long list descriptions can be read while the closed
        // box stays narrow.
        for (QComboBox *x : {CB_AGGIORNA[k], CB_LISTINO[k]})
            x->view()->setMinimumWidth(400);
        QObject::connect(CB_AGGIORNA[k], &QComboBox::currentIndexChanged, this, [this, k] { CB_AGGIORNAChange(k); });
        QObject::connect(CB_TIPORIC[k], &QComboBox::currentIndexChanged, this, [this, k] { CB_TIPORICChange(k); });
    }
    // The empty column after the last one absorbs the spare width and keeps the rows packed on the
    // left.
    g->setColumnStretch(int(teste.size()), 1);
    sel->addWidget(righe);
    sel->addStretch();
    PC_PAGINE->addPage(dxTS_SELEZIONI, QStringLiteral("Selezioni"));

    // The review.
    dxTS_LISTA = new QWidget();
    dxTS_LISTA->setObjectName(QStringLiteral("dxTS_LISTA"));
    auto *lista = new QVBoxLayout(dxTS_LISTA);
    auto *comandi = new QHBoxLayout();
    // Makes a toolbar button tied to a method of this form. Without a focus policy a click leaves
    // the focus and an open cell editor where they are, so TB_CONLISClick and TB_DELARTClick test
    // editorOpen() before they act.
    auto pulsante = [this](QWidget *p, QHBoxLayout *riga, const char *nome, const QString &testo,
                           const QString &suggerimento, void (TFM_SEARTVLI::*clic)()) {
        auto *b = new ui::ToolButton(testo, p, QString::fromLatin1(nome));
        b->setToolTip(suggerimento);
        b->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, this, [this, clic] { (this->*clic)(); });
        return b;
    };
    TB_CONLIS = pulsante(dxTS_LISTA, comandi, "TB_CONLIS", QStringLiteral(" Conferma la variazione"),
                         QStringLiteral("Conferma la variazione dei listini"), &TFM_SEARTVLI::TB_CONLISClick);
    TB_ABILITA = pulsante(dxTS_LISTA, comandi, "TB_ABILITA", QStringLiteral(" Abilita variazione su listino prelevato"),
                          QStringLiteral("Permette di abilitare la variazione anche sul listino utilizzato\r\nper "
                                         "aggiornare il nuovo"),
                          &TFM_SEARTVLI::TB_ABILITAClick);
    TB_DELART = pulsante(dxTS_LISTA, comandi, "TB_DELART", QStringLiteral(" F3 - Attiva / Disattiva  Articolo"),
                         QStringLiteral("Attiva o Disattva l'utilizzo dell'Articolo nei vari documenti"),
                         &TFM_SEARTVLI::TB_DELARTClick);
    comandi->addStretch();
    lista->addLayout(comandi);
    DBG_ART = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DBG_ART"));
    DBG_ART->markField.clear();
    DBG_ART->removable = false;
    DBG_ART->appendRows = false;
    // "PREZZO_V" must be tested before "PREZZO_", since it starts with the same letters. The
    // source price becomes editable after TB_ABILITAClick, and just for rows whose source is not
    // the target: with list 2 updated from list 1 it can be edited, with list 2 updated from
    // itself it cannot.
    DBG_ART->canEdit = [this](uint32_t, const QString &f) {
        if (f.startsWith(u"PREZZO_V") || f.startsWith(u"PERVAR_"))
            return true;
        if (!d->abilita || !f.startsWith(u"PREZZO_"))
            return false;
        const int k = riga_campo(f);
        return k >= 0 && size_t(k) < d->righe.size() && d->righe[size_t(k)].origine != d->righe[size_t(k)].bersaglio;
    };
    DBG_ART->validate = [this](uint32_t rec, const QString &f, QString &testo) { return Cella_valida(rec, f, testo); };
    // Editing starts at the new price of the first row in use. If row 1 has no target and row 2
    // has one, that is DBG_ARTPREZZO_V2; with no row in use the answer is -1.
    DBG_ART->startColumn = [this] {
        for (int k = 0; k < int(d->righe.size()); ++k)
            if (d->righe[size_t(k)].bersaglio > 0)
                return DBG_ART->columnByName(QStringLiteral("DBG_ARTPREZZO_V") + QString::number(k + 1));
        return -1;
    };
    // The keys have their list meaning just while no cell editor is open; with one open, Enter,
    // Esc and F3 return false.
    DBG_ART->onKeyDown = [this](QKeyEvent *e) {
        const bool riposo = !DBG_ART->editorOpen();
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on the tick column toggles the article. The table is moved to the grid's
            // current record first, because its own position may be elsewhere, and a record number
            // of 0 means that there is no row to change.
            if (riposo && DBG_ART->focusedColumn() == DBG_ART->columnByName(QStringLiteral("DBG_ARTSELEZIONA"))) {
                const uint32_t r = DBG_ART->currentRecNo();
                if (r > 0) {
                    d->lavoro.Go(r);
                    d->lavoro.ReplaceLogical("SELEZIONA", !d->lavoro.GetLogical("SELEZIONA"));
                    d->lavoro.Commit();
                    DBG_ART->reload();
                }
                return true;
            }
            return false;
        case Qt::Key_Escape:
            return riposo;
        case Qt::Key_F3:
            if (riposo && d->fuorilistino)
                TB_DELARTClick();
            return riposo;
        default:
            return Tasto_ignorato_griglia(e->key());
        }
    };
    // A click on the tick column does the same as Enter there. It is ignored while an editor is
    // open, as the reload would act on a row still being edited.
    QObject::connect(DBG_ART, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() != DBG_ART->columnByName(QStringLiteral("DBG_ARTSELEZIONA")) || DBG_ART->editorOpen())
            return;
        const uint32_t r = DBG_ART->currentRecNo();
        if (r == 0)
            return;
        d->lavoro.Go(r);
        d->lavoro.ReplaceLogical("SELEZIONA", !d->lavoro.GetLogical("SELEZIONA"));
        d->lavoro.Commit();
        DBG_ART->reload();
    });
    // A click on the title of the tick column offers to tick or untick the whole list.
    QObject::connect(DBG_ART->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == DBG_ART->columnByName(QStringLiteral("DBG_ARTSELEZIONA")))
            DBG_ARTSelezionaClick();
    });
    lista->addWidget(DBG_ART, 1);
    // The grid pages take the room the selection leaves them.
    dxTS_LISTA->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    PC_PAGINE->addPage(dxTS_LISTA, QStringLiteral("Lista"));

    // The comparison of two lists.
    dxTS_DIFFERENZE = new QWidget();
    dxTS_DIFFERENZE->setObjectName(QStringLiteral("dxTS_DIFFERENZE"));
    auto *dif = new QVBoxLayout(dxTS_DIFFERENZE);
    auto *comandi_dif = new QHBoxLayout();
    ToolButton4 = pulsante(dxTS_DIFFERENZE, comandi_dif, "ToolButton4", QStringLiteral(" Lista"),
                           QStringLiteral("Esesgue la lista"), &TFM_SEARTVLI::ToolButton4Click);
    ToolButton6 = pulsante(dxTS_DIFFERENZE, comandi_dif, "ToolButton6", QStringLiteral(" Esporta in Excel"),
                           QStringLiteral("Genera il file in Excel"), &TFM_SEARTVLI::ToolButton6Click);
    TB_CARTELLA = pulsante(dxTS_DIFFERENZE, comandi_dif, "TB_CARTELLA", QStringLiteral(" Cartella file aumenti"),
                           QStringLiteral("Entra nella cartella dei file excel generati in aggiornamento listini "),
                           &TFM_SEARTVLI::TB_CARTELLAClick);
    comandi_dif->addStretch();
    dif->addLayout(comandi_dif);
    DBG_DIF = new ui::WorkGrid(dxTS_DIFFERENZE, QStringLiteral("DBG_DIF"));
    DBG_DIF->markField.clear();
    DBG_DIF->removable = false;
    DBG_DIF->appendRows = false;
    // The comparison is for reading: no cell of it can be edited.
    DBG_DIF->canEdit = [](uint32_t, const QString &) { return false; };
    dif->addWidget(DBG_DIF, 1);
    dxTS_DIFFERENZE->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    PC_PAGINE->addPage(dxTS_DIFFERENZE, QStringLiteral("Differenze tra listini"));

    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma selezione articoli"));
    TB_LISDEF = new ui::ToolButton(QStringLiteral(" F11 - Aumenti - differenze tra 2 istini"), this,
                                   QStringLiteral("TB_LISDEF"));
    TB_LISDEF->setToolTip(QStringLiteral("Verifica la differenza tra 2 listini di un articolo"));
    Aggiungi_pulsante(TB_LISDEF);
    QObject::connect(TB_LISDEF, &QToolButton::clicked, this, [this] { TB_LISDEFClick(); });
    // Locked whole by the confirmation.
    Imposta_tabelle(Apertura::Condivisa, {}, {&Tabella_pannello(), &d->listini});
}

TFM_SEARTVLI::~TFM_SEARTVLI()
{
    // The grids are child widgets and are destroyed by the base class after the members, that is
    // after d and its tables. Detaching them here keeps them from pointing at a table that no
    // longer exists.
    DBG_ART->attachTable(nullptr);
    DBG_DIF->attachTable(nullptr);
    // Another instance may have been shown since and taken the pointer; in that case it is left
    // alone.
    if (FM_SEARTVLI == this)
        FM_SEARTVLI = nullptr;
}

// The work table is not in this list because formShow() creates and opens it itself.
std::vector<Tabella *> TFM_SEARTVLI::Tabelle()
{
    return {&d->listini, &d->desclist, &d->ditta, &d->tab_iva, &d->tab_mag};
}

Tabella &TFM_SEARTVLI::Lavoro_tabella()
{
    return d->lavoro;
}

// The work table and the options come first, then the base class, then the combo lists that read
// desclist, and last the reset, which selects the first item of lists already filled. A false at
// any step ends the show.
bool TFM_SEARTVLI::formShow()
{
    FM_SEARTVLI = this;
    const QString area = Sessione_corrente().Area_comune_2;
    if (!Crea_tabella_lavoro(d->lavoro, Tracciato_variazione_listini(area)) ||
        !Apri_file_tabella(d->lavoro, true, Nome_lavoro_variazione_listini() + QStringLiteral(".DBF"), {}, area, true))
        return false;
    // An option is on just when its value is 1; a missing key reads as 0 and leaves it off.
    const QString controlli = Cartella_controlli();
    const IniFile gesart(std::filesystem::path(QDir(controlli).filePath(QStringLiteral("M_GESART.ini")).toStdString()));
    const QString s = QStringLiteral("VARIAZIONI_LISTINI");
    d->fuorilistino = gesart.readInteger(s, QStringLiteral("FUORILISTINO"), 0) == 1;
    d->esclisric = gesart.readInteger(s, QStringLiteral("ESCLISRIC"), 0) == 1;
    const IniFile vli(std::filesystem::path(QDir(controlli).filePath(QStringLiteral("SEARTVLI.INI")).toStdString()));
    d->differenza = vli.readInteger(QStringLiteral("DATI"), QStringLiteral("DIFFERENZA LISTINI"), 0) == 1;
    d->aumenti = Leggi_impostazioni_aumenti(QStringLiteral("SEARTVLI.INI"));
    if (!Lavoro_articoli::formShow())
        return false;
    for (int k = 0; k < kRighe; ++k) {
        // Filling the list would fire CB_AGGIORNAChange while the other lists of the row are still
        // incomplete.
        const QSignalBlocker b(CB_AGGIORNA[k]);
        Carica_combo_listini(CB_AGGIORNA[k], 30, true, &d->desclist);
        // Positions matter here. Among the targets item 0 means none, 1 to 30 are lists and 31 is
        // the last cost. The sources have no empty item, so Lavoro adds 1 to their position and
        // both sides use the same numbers: source item 30 becomes 31, again the last cost.
        CB_AGGIORNA[k]->addItem(QStringLiteral("costo ultimo"));
        Carica_combo_listini(CB_LISTINO[k], 30, false, &d->desclist);
        CB_LISTINO[k]->addItems({QStringLiteral("costo ultimo"), QStringLiteral("costo medio"),
                                 QStringLiteral("costo precedente"), QStringLiteral("costo ordinato")});
    }
    Azzera_variabili();
    // Opens at the size of the selection arranged in columns, not at the
    // height of its rows one under the other.
    if (!m_dimensionata) {
        // Sizing happens at the first show alone, so a size given later by the user is kept. The
        // layout is activated beforehand because sizeHint() must take the newly filled lists into
        // account.
        m_dimensionata = true;
        if (layout())
            layout()->activate();
        resize(sizeHint());
    }
    return true;
}

// Returns the form to a fresh selection page. Besides formShow(), it is called after a completed
// update and whenever a calculation is interrupted or fails, so it has to work from any page.
void TFM_SEARTVLI::Azzera_variabili()
{
    // The grids let go of the work table before anything else is reset, since the next run will
    // rebuild its contents.
    DBG_ART->attachTable(nullptr);
    DBG_DIF->attachTable(nullptr);
    d->in_lista = false;
    d->abilita = false;
    // The selection page is shown and made current before the others are hidden, so the page
    // control is never left without a visible page.
    PC_PAGINE->setPageVisible(dxTS_SELEZIONI, true);
    PC_PAGINE->setCurrentPage(dxTS_SELEZIONI);
    PC_PAGINE->setPageVisible(dxTS_LISTA, false);
    PC_PAGINE->setPageVisible(dxTS_DIFFERENZE, false);
    Mostra_pulsante(TB_CONF, true);
    Mostra_pulsante(TB_LISDEF, d->differenza);
    TB_DELART->setVisible(d->fuorilistino);
    TB_ABILITA->setVisible(true);
    if (d->listini.IsOpen())
        d->listini.Unlock(0);
    ED_ALQIVA->clear();
    ME_DATAAGG->clear();
    ME_DATAVAR->clear();
    Lavoro_articoli::Azzera_variabili();
    for (int k = 0; k < kRighe; ++k) {
        {
            // Setting index 0 on a list already at 0 emits no signal, so the row would not be
            // cleared. The signal is blocked and the handler called by hand, which makes it run
            // exactly once in both cases.
            const QSignalBlocker b(CB_AGGIORNA[k]);
            CB_AGGIORNA[k]->setCurrentIndex(0);
        }
        CB_AGGIORNAChange(k);
    }
}

// Sets a row to its defaults whenever its target changes. Item 0, or no item, disables and empties
// the rest of the row.
void TFM_SEARTVLI::CB_AGGIORNAChange(int k)
{
    const int t = CB_AGGIORNA[size_t(k)]->currentIndex();
    const bool attiva = t > 0;
    for (QWidget *w : std::initializer_list<QWidget *>{CB_LISTINO[k], AE_LISTINO[k], AE_RICARICO[k], CB_TIPORIC[k],
                                                       CB_DECIMALI[k], CB_ARROTONDA[k], CB_RICAUT[k]})
        w->setEnabled(attiva);
    AE_LISTINO[k]->clear();
    AE_RICARICO[k]->clear();
    // Keeps the reset of the type from running CB_TIPORICChange on a row that is half changed.
    const QSignalBlocker b(CB_TIPORIC[k]);
    if (!attiva) {
        for (QComboBox *c : {CB_LISTINO[k], CB_DECIMALI[k], CB_ARROTONDA[k], CB_RICAUT[k]})
            c->setCurrentIndex(-1);
        CB_TIPORIC[k]->setCurrentIndex(0);
        return;
    }
    // By default a list is updated from itself: target item 3 selects source item 2, which is the
    // same list because the sources have no empty first item.
    CB_LISTINO[k]->setCurrentIndex(t - 1);
    CB_TIPORIC[k]->setCurrentIndex(0);
    CB_DECIMALI[k]->setCurrentIndex(4);
    CB_ARROTONDA[k]->setCurrentIndex(0);
    // The last cost has no automatic mark-up: the choice is emptied and disabled, and Lavoro reads
    // the resulting -1 as No.
    const bool costo = t == 31;
    CB_RICAUT[k]->setCurrentIndex(costo ? -1 : 0);
    CB_RICAUT[k]->setEnabled(!costo);
}

// Runs when the type changes, so a percentage typed earlier is judged under its new meaning: 99 is
// kept, while 99.5 is cleared as soon as "% di ricarico" is chosen. The other types accept it.
void TFM_SEARTVLI::CB_TIPORICChange(int k)
{
    if (CB_TIPORIC[k]->currentIndex() == 1 && AE_RICARICO[k]->value() > 99) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Non è possibile inserire una % di ricarico maggiore di 99"));
        AE_RICARICO[k]->clear();
    }
}

void TFM_SEARTVLI::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w == ED_ALQIVA) {
        // An empty code is allowed, as the VAT code is an optional part of the selection.
        if (ED_ALQIVA->text().trimmed().isEmpty())
            return;
        Codice_cercato c{.codice = ED_ALQIVA->text(),
                         .filtro_xbase = TFM_SEARTVCI::Filtro_iva_vendite(),
                         .filtro_sql = TFM_SEARTVCI::Filtro_iva_vendite_sql()};
        // A code that is not found among the sales VAT codes opens the search list, as if its
        // button had been pressed.
        if (Cerca_codice_iva(c) <= 0)
            BTR_ALQIVA->click();
        return;
    }
    // A changed date is completed and written back before the check, so the user sees the date
    // that was judged; if it is refused the field is emptied and keeps the focus.
    if ((w == ME_DATAAGG || w == ME_DATAVAR) && cambiato) {
        auto *e = static_cast<ui::DateEdit *>(w);
        const QString t = Completa_data(e->dateText());
        e->setDateText(t);
        if (!Controllo_data(t, true, false)) {
            e->clear();
            e->setFocus();
        }
    }
}

bool TFM_SEARTVLI::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The grids keep their own keys (and their editors').
    for (QWidget *g : {static_cast<QWidget *>(DBG_ART), static_cast<QWidget *>(DBG_DIF)})
        if (w == g || g->isAncestorOf(w))
            return false;
    // A key code of 0 is treated like Enter.
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == 0;
    // Enter at the end of the last row goes back to the top of the selection. While that row has
    // no target its other controls are disabled, so the jump is made from the target itself.
    if (invio && (w == CB_ARROTONDA[kRighe - 1] ||
                  (w == CB_AGGIORNA[kRighe - 1] && CB_AGGIORNA[kRighe - 1]->currentIndex() <= 0))) {
        Pannello().CB_TIPOORD->setFocus();
        return true;
    }
    // The visible button stands for two conditions: the comparison is enabled in the INI file and
    // no list is being shown.
    if (e->key() == Qt::Key_F11 && TB_LISDEF->isVisible()) {
        TB_LISDEFClick();
        return true;
    }
    return Lavoro_articoli::inputKeyDown(w, e);
}

// Turns the form rows into Riga_variazione_listino values, selects the articles, computes the new
// prices into the work table and opens the review. No price list is written here: that waits for
// TB_CONLISClick.
void TFM_SEARTVLI::Lavoro(int)
{
    if (d->in_lista) {
        Ferma_senza_azzeramento();
        return;
    }
    // Stops the run but keeps what the user typed. The focus is set last, after the message box
    // has closed and returned it.
    auto ferma = [this](QWidget *w, const QString &testo) {
        Ferma_senza_azzeramento();
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
        if (w)
            w->setFocus();
    };
    const QDate data = ME_DATAVAR->date();
    // The date is optional but has to be left out knowingly; answering no goes back to the date
    // field.
    if (!data.isValid() &&
        !Conferma(QStringLiteral("ATTENZIONE !\n\nLa Data di Variazione non è stata selezionata.\n\nNell'aggiornamento "
                                 "dei listini tale informazione\nnon verrà considerata.\n\nContinuare con la "
                                 "selezione ?"),
                  QStringLiteral(" Listini ")))
        return ferma(ME_DATAVAR, {});
    // All the rows are passed on, unused ones too, because their position selects the numbered
    // fields of the work table.
    std::vector<Riga_variazione_listino> righe(kRighe);
    QStringList testi;
    for (int k = 0; k < kRighe; ++k) {
        Riga_variazione_listino &r = righe[size_t(k)];
        r.bersaglio = CB_AGGIORNA[k]->currentIndex();
        testi << CB_AGGIORNA[k]->currentText();
        if (r.bersaglio <= 0) {
            r.bersaglio = 0;
            continue;
        }
        // Source positions start at 0 and list numbers at 1: target item 2 with source item 0
        // means list 2 updated from list 1.
        r.origine = CB_LISTINO[k]->currentIndex() + 1;
        // A combo without a choice returns -1, which std::max turns into the first item before the
        // casts to the enumerations.
        r.variazione = {.importo = AE_LISTINO[k]->value(),
                        .percentuale = AE_RICARICO[k]->value(),
                        .tipo = Tipo_variazione(std::max(CB_TIPORIC[k]->currentIndex(), 0)),
                        .ricarico_automatico = CB_RICAUT[k]->currentIndex() == 1,
                        .decimali = std::max(CB_DECIMALI[k]->currentIndex(), 0),
                        .arrotonda = Arrotondamento(std::max(CB_ARROTONDA[k]->currentIndex(), 0))};
    }
    const Controllo_righe c = Controlla_righe_variazione(righe, testi);
    if (!c.messaggio.isEmpty()) {
        // A row number of 0 or more sends the focus to the percentage or the amount of that row,
        // -1 to the first target, and any lower number to no field.
        QWidget *w = c.riga >= 0 ? (c.percentuale ? static_cast<QWidget *>(AE_RICARICO[size_t(c.riga)])
                                                  : static_cast<QWidget *>(AE_LISTINO[size_t(c.riga)]))
                                 : (c.riga == -1 ? static_cast<QWidget *>(CB_AGGIORNA[0]) : nullptr);
        return ferma(w, c.messaggio);
    }

    // Hidden from here on, so a second confirmation cannot start over the running one;
    // Azzera_variabili shows it again.
    Mostra_pulsante(TB_CONF, false);
    SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso. Attendere ..."));
    std::vector<uint32_t> record;
    const QString iva = ED_ALQIVA->text().trimmed();
    const QDate agg = ME_DATAAGG->date();
    const bool esclisric = d->esclisric;
    if (!Record_lavoro(record, Errore_sql::Apertura, [&](Condizioni_sql &cs) {
            cs.Uguale_testo(QStringLiteral("A.ALIQUOTA"), iva);
            // Both ends of the interval are the same day, so the articles are those whose DATAAGG
            // is exactly that date. Without a date the condition is left out.
            if (agg.isValid())
                cs.Intervallo_date(QStringLiteral("A.DATAAGG"), agg, agg, Date_vuote::Escluse);
            // NULL has to be named, because in SQL a comparison of NULL with 'N' is not true and
            // those articles would drop out. TB_LISDEFClick builds the same conditions and must be
            // kept in step.
            if (!esclisric)
                cs.Fissa(QStringLiteral("(A.CONSIDERA='N' OR A.CONSIDERA IS NULL)"));
        }))
        return;
    Esito_calcolo_listini e;
    // A table error is turned into an interruption, so both take the one path back to an empty
    // form and partly computed rows are not shown.
    if (!Passo_lungo(Barra(), QStringLiteral(" Selezione Articoli "),
                     QStringLiteral(" Calcolo variazioni in corso. Attendere ..."), [&](Operazione_lunga &op) {
                         e = Calcola_variazione_listini(Tabella_pannello(), d->listini, d->lavoro, record, righe,
                                                        esclisric, op);
                     }))
        e.abbandonato = true;
    if (e.abbandonato) {
        Azzera_variabili();
        return;
    }
    // Stored after a successful calculation and before Apri_lista(), which builds its bands and
    // titles from them; the grid callbacks use the same values later.
    d->righe = righe;
    d->testi = testi;
    d->data_variazione = data;
    SB_INFO->setSimpleText(QString());
    Apri_lista();
    Ferma_senza_azzeramento();
}

// Columns are created for all the rows and hidden for the unused ones, so the column names do not
// depend on the selection. It runs again when TB_ABILITAClick changes what can be edited.
void TFM_SEARTVLI::Colonne_lista()
{
    const QString g = DBG_ART->objectName();
    std::vector<ui::GridColumn> c;
    // Band 0 holds the article's own columns; form row k has band k + 1.
    std::vector<ui::GridBand> bande{{QString(), true}};
    c.push_back(colonna(g, QStringLiteral("SELEZIONA"), QStringLiteral("sel."), 0, 'L', 34));
    c.back().checkColumn = true;
    c.push_back(colonna(g, QStringLiteral("CODICE"), QStringLiteral("codice"), 0, 'C', 120));
    c.push_back(colonna(g, QStringLiteral("DESCART"), QStringLiteral("descrizione"), 0, 'C', 220));
    c.push_back(colonna(g, QStringLiteral("DATAAGG"), QStringLiteral("data ultimo aggiornamento"), 0, 'D', 80));
    c.push_back(colonna(g, QStringLiteral("COD_ART_FO"), QStringLiteral("articolo fornitore"), 0, 'C', 120));
    // The supplier's article code is of use just when the selection is in order 3, and is hidden
    // otherwise.
    c.back().visible = Pannello().Valori().ordine == 3;
    for (int k = 0; k < kRighe; ++k) {
        const Riga_variazione_listino &r = d->righe[size_t(k)];
        const bool usata = r.bersaglio > 0 && r.origine > 0;
        const QString n = QString::number(k + 1);
        const QString bersaglio = d->testi.value(k).toUpper();
        // Targets up to 30 are price lists and get the "LISTINO N°" prefix; above that the target
        // is a cost and its own name is enough.
        bande.push_back({QStringLiteral("AGGIORNA - ") +
                             (r.bersaglio <= 30 ? QStringLiteral("LISTINO N° ") + bersaglio : bersaglio),
                         false, usata});
        const QString origine = CB_LISTINO[k]->itemText(r.origine - 1);
        // Adds one numeric column of the current form row, with the row number appended to the
        // field name: "PREOLD_" in row 2 becomes PREOLD_2.
        auto metti = [&](const QString &campo, const QString &titolo, bool scrivibile, bool perc) {
            c.push_back(colonna(g, campo + n, titolo, k + 1, 'N', 95));
            c.back().visible = usata;
            c.back().readOnly = !scrivibile;
            c.back().getText = perc ? [](const QVariant &v) { return percento(v.toDouble()); }
                                    : [](const QVariant &v) { return valore(v.toDouble()); };
        };
        metti(QStringLiteral("PREOLD_"), QStringLiteral("listino attuale"), false, false);
        metti(QStringLiteral("PREZZO_V"), QStringLiteral("nuovo listino calcolato"), true, false);
        // This repeats the rule of DBG_ART->canEdit for the source price; a change to one must be
        // made in the other as well.
        metti(QStringLiteral("PREZZO_"),
              (r.origine <= 30 ? QStringLiteral("aggiornato da n° ") : QStringLiteral("aggiornato da ")) + origine,
              d->abilita && r.origine != r.bersaglio, false);
        // Rows that multiply or divide also show a plain percentage here, which is how
        // Cella_valida treats them when a cell is edited.
        metti(QStringLiteral("PERVAR_"),
              r.variazione.tipo == Tipo_variazione::Ricarico ? QStringLiteral("% di ricarico")
                                                             : QStringLiteral("% percentuale"),
              true, true);
    }
    DBG_ART->setColumns(std::move(c));
    DBG_ART->setBands(std::move(bande));
}

// The columns are set before the table is attached. The selection page is hidden last, once the
// review is the current page.
void TFM_SEARTVLI::Apri_lista()
{
    Colonne_lista();
    DBG_ART->attachTable(&d->lavoro);
    d->in_lista = true;
    PC_PAGINE->setPageVisible(dxTS_LISTA, true);
    PC_PAGINE->setCurrentPage(dxTS_LISTA);
    PC_PAGINE->setPageVisible(dxTS_SELEZIONI, false);
    Mostra_pulsante(TB_LISDEF, false);
    DBG_ART->setFocus();
    DBG_ART->goToLineStart(0);
}

// Accepts an edited cell and brings the rest of its row into line. A new percentage or source
// price recomputes the new price, and a typed new price recomputes the percentage. The edited
// field itself is not replaced here: its value goes back through testo. False refuses the entry.
bool TFM_SEARTVLI::Cella_valida(uint32_t rec, const QString &f, QString &testo)
{
    const int k = riga_campo(f);
    if (k < 0 || size_t(k) >= d->righe.size() || rec == 0)
        return false;
    const Riga_variazione_listino &r = d->righe[size_t(k)];
    // Just two readings of a percentage exist at this point, on the mark-up or plain; the multiply
    // and divide types fall under the plain one.
    const bool ricarico = r.variazione.tipo == Tipo_variazione::Ricarico;
    const std::string n = std::to_string(k + 1);
    Tabella &w = d->lavoro;
    w.Go(rec);
    const double x = Stringa_in_numero(testo);
    const double origine = w.GetDouble("PREZZO_" + n), attuale = w.GetDouble("PREOLD_" + n);
    Valori_riga_listino v;
    if (f.startsWith(u"PERVAR_")) {
        v = Con_percentuale(r.variazione, ricarico, origine, x);
        w.ReplaceDouble("PREZZO_V" + n, v.nuovo);
        testo = QString::number(x, 'f', 2);
    } else {
        // Reached for prices alone. A percentage below zero is accepted above, as a reduction is a
        // normal change.
        if (x < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
            return false;
        }
        if (f.startsWith(u"PREZZO_V")) {
            v = Con_nuovo_valore(r.variazione, ricarico, origine, x);
            w.ReplaceDouble("PERVAR_" + n, v.percentuale);
            // What goes back is the price returned by Con_nuovo_valore, not the text as typed.
            testo = QString::number(v.nuovo, 'f', 4);
        } else {
            v = Con_percentuale(r.variazione, ricarico, x, w.GetDouble("PERVAR_" + n));
            w.ReplaceDouble("PREZZO_V" + n, v.nuovo);
            testo = QString::number(x, 'f', 4);
        }
    }
    // The tick follows the outcome: with a current price of 10, a new price of 10.5 ticks the
    // article and one of 10 unticks it. One flag serves the whole article, so the row edited last
    // decides it.
    w.ReplaceLogical("SELEZIONA", v.nuovo != attuale);
    w.Commit();
    return true;
}

// Ticks or unticks all the articles. The grid is detached because the loop moves the table's
// position through the whole file.
void TFM_SEARTVLI::Selezione_tutti(bool seleziona)
{
    DBG_ART->attachTable(nullptr);
    {
        Operazione_lunga op(Barra(), QStringLiteral(" Selezione "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        op.mostra(QStringLiteral(" Selezione in corso. Attendere ..."));
        Tabella &w = d->lavoro;
        const int totale = int(w.RecCount());
        int n = 0;
        for (w.GoTop(); !w.Eof(); w.Skip(1)) {
            op.progresso(++n, totale);
            // Each row is committed as it is changed, so an interruption leaves the earlier rows
            // with the new tick and the later ones with the old.
            if (op.abbandonato())
                break;
            w.ReplaceLogical("SELEZIONA", seleziona);
            w.Commit();
        }
    }
    SB_INFO->setSimpleText(QString());
    DBG_ART->attachTable(&d->lavoro);
}

void TFM_SEARTVLI::DBG_ARTSelezionaClick()
{
    // The answer counts the buttons from 1; the third one, or any other answer, changes nothing.
    switch (Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Seleziona "),
        {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti"), QStringLiteral("Annulla")})) {
    case 1:
        Selezione_tutti(true);
        break;
    case 2:
        Selezione_tutti(false);
        break;
    default:
        break;
    }
}

// Opens the source prices to editing after a password. The permission lasts until
// Azzera_variabili, and TB_CONLISClick passes it on to the update.
void TFM_SEARTVLI::TB_ABILITAClick()
{
    if (!d->in_lista ||
        !Password(QStringLiteral("ATTENZIONE !\n\nPer abilitare la variazione\nbisogna inputare la password.")))
        return;
    d->abilita = true;
    TB_ABILITA->setVisible(false);
    // The columns have to be rebuilt because their read-only flag is fixed when they are created;
    // the grid is detached while they are replaced.
    DBG_ART->attachTable(nullptr);
    Colonne_lista();
    DBG_ART->attachTable(&d->lavoro);
}

// Marks an article as no longer in the list, or removes the mark, by means of an asterisk in front
// of its description. The article is changed at once, without waiting for the price update to be
// confirmed.
void TFM_SEARTVLI::TB_DELARTClick()
{
    if (!d->in_lista || !d->fuorilistino || DBG_ART->editorOpen())
        return;
    const uint32_t r = DBG_ART->currentRecNo();
    if (r == 0)
        return;
    d->lavoro.Go(r);
    // PUNTAART is the record number of the article in the panel's table, which is how a work row
    // leads back to its article.
    const uint32_t art = uint32_t(d->lavoro.GetLong("PUNTAART"));
    Tabella &a = Tabella_pannello();
    const QString bloccato =
        QStringLiteral("ATTENZIONE ! Articolo bloccato da altro utente. Impossibile effettuare modifiche.");
    // The range is tested before the lock is tried, so a missing or outdated record number never
    // reaches Rlock. Both cases end with the same message.
    if (art == 0 || art > a.RecCount() || !a.Rlock(art)) {
        Mostra_messaggio(bloccato);
        return;
    }
    // The article is read after the lock is held, so the description is not one that another user
    // is about to replace.
    a.Go(art);
    const QString desc = a.GetTrimString("DESC");
    // "VITE 4X20" becomes "* VITE 4X20", and the next call gives "VITE 4X20" again. The marked
    // text is cut to 90 characters, prefix included.
    const QString nuova =
        desc.startsWith(QLatin1Char('*')) ? desc.mid(1).trimmed() : (QStringLiteral("* ") + desc).left(90).trimmed();
    Operazione_lunga op(nullptr, windowTitle(), false);
    const Esito_scrittura e =
        Scrivi_registrato(QStringLiteral("Articolo fuori listino"), 1, op, [&](Registrazione &reg, int) {
            a.Go(art);
            // Has to come before the first replacement, so that the record is registered as it
            // was.
            reg.Prima_di_modificare(a);
            a.ReplaceString("DESC", nuova.left(90));
            // The modification date never goes back: a DATAMOD later than today is kept, an
            // earlier or empty one becomes today.
            a.ReplaceDate("DATAMOD", std::max(Oggi(), a.GetDate("DATAMOD")));
            a.Commit();
        });
    // Released before the outcome is examined, so a failed write does not leave the article
    // locked.
    a.Unlock(art);
    if (e.errore || e.abbandonato) {
        Mostra_messaggio(bloccato);
        return;
    }
    // The work row is changed after the article has been written, so the grid does not show a mark
    // that was not saved.
    d->lavoro.Go(r);
    d->lavoro.ReplaceString("DESCART", nuova.toLower());
    d->lavoro.Commit();
    DBG_ART->reload();
}

// Writes the reviewed prices. All the articles done means a return to the selection; if some are
// left, the review stays open on the remaining rows for another attempt.
void TFM_SEARTVLI::TB_CONLISClick()
{
    if (!d->in_lista || DBG_ART->editorOpen())
        return;
    QString domanda = QStringLiteral("ATTENZIONE !\n\n");
    if (d->data_variazione.isValid())
        domanda += QStringLiteral("DATA VARIAZIONE ") + d->data_variazione.toString(QStringLiteral("dd.MM.yyyy")) +
                   QStringLiteral("\n\n");
    if (!Conferma(domanda + QStringLiteral("Variazione Listini. Confermi ?"), QStringLiteral(" Listini ")))
        return;
    SB_INFO->setSimpleText(QStringLiteral(" Verifica LOCK Yabelle in corso ..."));
    // The lock covers the whole update. When it is not obtained nothing has been written, and the
    // review stays as it was.
    if (!Ok_Lock(true)) {
        SB_INFO->setSimpleText(QString());
        return;
    }
    // The update works through the same table that the grid displays, so the grid is detached
    // until it is over.
    DBG_ART->attachTable(nullptr);
    Esito_conferma_listini e;
    if (!Passo_lungo(Barra(), QStringLiteral(" Listini "), QStringLiteral(" Aggiornamento dati in corso ..."),
                     [&](Operazione_lunga &op) {
                         e = Conferma_variazione_listini(Tabella_pannello(), d->listini, d->lavoro, d->data_variazione,
                                                         d->abilita, op);
                     }))
        e.errore = true;
    // Passo_lungo catches table errors, so this release is reached after a failed update too.
    Ok_Lock(false);
    SB_INFO->setSimpleText(QString());
    if (e.errore) {
        // The text is empty when Passo_lungo has already shown a table error, which avoids a
        // second message. The review is attached again with its edits, so the user can retry.
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
        DBG_ART->attachTable(&d->lavoro);
        return;
    }
    if (!e.cambiati.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articoli modificati da altri utenti dopo il calcolo delle "
                                        "variazioni.\n\nArticoli non aggiornati :\n") +
                         e.cambiati.join(QLatin1Char('\n')));
    // Both counters come from the update. With 10 out of 10 the form is reset; with 8 out of 10
    // the user is told why some may be missing and the review goes on.
    if (e.elaborati == e.totale) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Variazione effettuata."));
        Azzera_variabili();
        return;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nARTICOLI AGGIORNATI ") + QString::number(e.elaborati) +
                     QStringLiteral(" DI ") + QString::number(e.totale) +
                     QStringLiteral("\n\nAlcuni articoli non sono stati aggiornati per i seguenti motivi :\n\n - non "
                                    "selezionati \n - utilizzati da altri utenti\n - per operazione di variazione "
                                    "interrotta\n\nTali articoli verranno riproposti per permettere nuovamente la "
                                    "variazione."));
    SB_INFO->setSimpleText(QStringLiteral(" Preparazione dati in corso ..."));
    try {
        // Pack physically removes the rows marked as deleted, and the grid is attached again to
        // those that are left. If it fails there is no usable list to show, so the form starts
        // over.
        d->lavoro.Pack();
    } catch (const TableError &) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile eseguire la preparazione degli articoli non "
                                        "aggiornati\n\nFine lavoro."));
        Azzera_variabili();
        return;
    }
    SB_INFO->setSimpleText(QString());
    DBG_ART->attachTable(&d->lavoro);
    DBG_ART->goToLineStart(0);
}

// Compares the two lists chosen in the first form row, its target as first list and its source as
// second; the other rows are ignored. The result goes into the work table and nothing is written
// to the price lists.
void TFM_SEARTVLI::TB_LISDEFClick()
{
    if (d->in_lista || !d->differenza)
        return;
    const int primo = CB_AGGIORNA[0]->currentIndex();
    // The source position is counted from 0, so item 4 is list 5. Without a target the source has
    // no meaning and is taken as 0.
    const int secondo = CB_AGGIORNA[0]->currentIndex() > 0 ? CB_LISTINO[0]->currentIndex() + 1 : 0;
    // Numbers above 30 are costs, which this comparison does not handle.
    if (primo < 1 || primo > 30) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare il primo listino"));
        return;
    }
    if (secondo < 1 || secondo > 30) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare il secondo listino"));
        return;
    }
    // This is also what happens when the user picks just the target, since CB_AGGIORNAChange
    // proposes the same list as source.
    if (primo == secondo) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile seleziona 2 stessi listini"));
        return;
    }
    // Kept because the print and the spreadsheet use it as a title later.
    d->listino_primo = CB_AGGIORNA[0]->currentText();
    // Some lists are columns of LISTINI (alias L) and the others are columns of the article table
    // itself (alias A).
    auto colonna_sql = [](int n) {
        return (Listino_esterno(n) ? QStringLiteral("L.") : QStringLiteral("A.")) + Campo_listino(n);
    };
    {
        const QString g = DBG_DIF->objectName();
        std::vector<ui::GridColumn> c;
        c.push_back(colonna(g, QStringLiteral("CODICE"), QStringLiteral("codice"), 0, 'C', 120));
        c.push_back(colonna(g, QStringLiteral("DESCART"), QStringLiteral("descrizione"), 0, 'C', 240));
        auto metti = [&](const char *campo, const QString &titolo, bool due) {
            c.push_back(colonna(g, QString::fromLatin1(campo), titolo, 0, 'N', 110));
            c.back().getText = due ? [](const QVariant &v) { return valore2(v.toDouble()); }
                                   : [](const QVariant &v) { return valore(v.toDouble()); };
        };
        const QString secondo_testo = CB_LISTINO[0]->currentText();
        metti("PREZZO_N", d->listino_primo, false);
        metti("PREZZO_P", secondo_testo, false);
        c.push_back(colonna(g, QStringLiteral("CODIVA"), QStringLiteral("iva"), 0, 'C', 40));
        metti("PREZZO_NI", d->listino_primo, true);
        metti("PREZZO_PI", secondo_testo, true);
        metti("PREZZO_DI", QStringLiteral("differenza"), true);
        DBG_DIF->setColumns(std::move(c));
    }
    Mostra_pulsante(TB_CONF, false);
    Mostra_pulsante(TB_LISDEF, false);
    SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso. Attendere ..."));
    const Valori_selezione_articoli v = Pannello().Valori();
    // The conditions put their values in p, which must outlive cs and is handed over when the
    // query is opened.
    Parametri_sql p;
    Condizioni_sql cs(p);
    Condizioni(cs, QStringLiteral("A"));
    cs.Uguale_testo(QStringLiteral("A.ALIQUOTA"), ED_ALQIVA->text().trimmed());
    if (ME_DATAAGG->date().isValid())
        cs.Intervallo_date(QStringLiteral("A.DATAAGG"), ME_DATAAGG->date(), ME_DATAAGG->date(), Date_vuote::Escluse);
    if (!d->esclisric)
        cs.Fissa(QStringLiteral("(A.CONSIDERA='N' OR A.CONSIDERA IS NULL)"));
    // Order 2 sorts by description without regard to case. DESC is an SQL keyword, hence the
    // brackets around the column name.
    const QString chiave = v.ordine == 2 ? QStringLiteral("UPPER(A.[DESC])") : QStringLiteral("A.") + v.campo;
    QString sql = QStringLiteral("SELECT DISTINCT A.ROWID AS PUNTAART, ") + colonna_sql(primo) +
                  QStringLiteral(" AS PREZZO_N, ") + colonna_sql(secondo) + QStringLiteral(" AS PREZZO_P, ") + chiave +
                  QStringLiteral(" AS CHIAVE FROM ") + Tabella_pannello().Nome() + QStringLiteral(" A ");
    // The join is added just when one of the two lists needs it. Being an outer join, it keeps the
    // articles that have no row in LISTINI.
    if (Listino_esterno(primo) || Listino_esterno(secondo))
        sql += QStringLiteral("LEFT OUTER JOIN ") + d->listini.Nome() + QStringLiteral(" L ON A.CODICE=L.CODICE ");
    // Sorts by the fourth selected column, CHIAVE, after PUNTAART and the two prices. A column
    // inserted before it would change the order, and with DISTINCT the sort key has to be among
    // the selected columns.
    sql += cs.Where() + QStringLiteral(" ORDER BY 4");
    SqlConnection conn;
    Prepara_connessione_archivi(conn);
    SqlRowSet righe;
    if (!conn.connect() || !conn.open(sql, righe, p.Valori())) {
        Mostra_messaggio(Messaggio_sql(Errore_sql::Apertura, conn.lastError()));
        Azzera_variabili();
        return;
    }
    std::vector<Confronto_listino> confronti;
    // Rows whose ROWID does not yield a positive record number are skipped, as no article can be
    // reached from them.
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
        const int r = Record_da_rowid(righe.getString("PUNTAART"));
        if (r > 0)
            confronti.push_back({uint32_t(r), righe.getDouble("PREZZO_N"), righe.getDouble("PREZZO_P")});
    }
    Esito_confronto_listini e;
    if (!Passo_lungo(Barra(), QStringLiteral(" Selezione Articoli "),
                     QStringLiteral(" Calcolo variazioni in corso. Attendere ..."), [&](Operazione_lunga &op) {
                         e = Confronta_listini(Tabella_pannello(), d->tab_iva, d->tab_mag, d->lavoro, confronti, op);
                     }))
        e.abbandonato = true;
    if (e.abbandonato) {
        Azzera_variabili();
        return;
    }
    // Articles without a usable VAT rate are named and left out; the comparison goes on with the
    // others.
    if (!e.senza_aliquota.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice IVA inesistente o senza aliquota.\n\nArticoli non "
                                        "confrontati :\n") +
                         e.senza_aliquota.join(QLatin1Char('\n')));
    if (e.righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    SB_INFO->setSimpleText(QString());
    DBG_DIF->attachTable(&d->lavoro);
    // From here Lavoro and a second comparison are refused until the form is reset.
    d->in_lista = true;
    PC_PAGINE->setPageVisible(dxTS_DIFFERENZE, true);
    PC_PAGINE->setCurrentPage(dxTS_DIFFERENZE);
    PC_PAGINE->setPageVisible(dxTS_SELEZIONI, false);
    DBG_DIF->setFocus();
    Ferma_senza_azzeramento();
}

// Loads the print model into r and returns the rows of the work table as its source, or null, with
// the message already shown, when the model is missing. The rows point at d->lavoro, so they must
// not outlive the form.
std::unique_ptr<report::Pipeline> TFM_SEARTVLI::Modello(report::Report &r)
{
    if (!Carica_modello_report(r, kModello_variazione)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Modello di stampa inesistente : ") + kModello_variazione);
        return {};
    }
    // Order 0 is the natural order of the records, so the rows are printed as the comparison wrote
    // them.
    d->lavoro.SetOrder(0);
    return Righe_tabella_stampa(d->lavoro, {});
}

void TFM_SEARTVLI::ToolButton4Click()
{
    report::Report r;
    if (const auto righe = Modello(r))
        Stampa_lista(r, *righe, d->ditta,
                     {{QStringLiteral("LBS_LISTINO"), QStringLiteral("LISTINO - ") + d->listino_primo}}, false);
}

// Opens the print model for editing, with the work table as its source of fields. The form is
// reset afterwards because the table has been used by the designer.
void TFM_SEARTVLI::Image4Click()
{
    report::Report r;
    const auto righe = Modello(r);
    if (!righe)
        return;
    Disegna_lista(r, righe.get(), d->ditta);
    Azzera_variabili();
}

// Writes the comparison to a spreadsheet and opens it when it is complete.
void TFM_SEARTVLI::ToolButton6Click()
{
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nConfermi la generazione del file Excel ?"),
                  QStringLiteral(" Excel ")))
        return;
    // Counted from 0, positions 4 and 7 of colonne are PREZZO_N and PREZZO_NI, the prices of the
    // list named in the two titles. Moving a column means changing these numbers as well. The
    // second list comes before the first here, unlike in the grid.
    const Tracciato_aumenti t{.colonna_imponibile = 4,
                              .colonna_ivato = 7,
                              .imponibile =
                                  QStringLiteral("LISTINO ") + d->listino_primo + QStringLiteral(" IMPONIBILE"),
                              .ivato = QStringLiteral("LISTINO ") + d->listino_primo + QStringLiteral(" IVATO"),
                              .differenza = "PREZZO_DI",
                              .colonne = {{'C', "CODICE"},
                                          {'C', "DESCART"},
                                          {'0', ""},
                                          {'N', "PREZZO_P"},
                                          {'N', "PREZZO_N"},
                                          {'C', "CODIVA"},
                                          {'N', "PREZZO_PI"},
                                          {'N', "PREZZO_NI"},
                                          {'N', "PREZZO_DI"},
                                          {'F', ""}}};
    SB_INFO->setSimpleText(QStringLiteral(" Elaborazione struttura file in corso ..."));
    QString messaggio;
    Esito_aumenti e;
    {
        Operazione_lunga op(Barra(), QStringLiteral(" File Excel "));
        op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        // Called as the writing proceeds; returning false asks it to stop.
        e = Scrivi_file_aumenti(d->lavoro, d->aumenti, t, Oggi(), messaggio, [&op](int n, int totale) {
            op.progresso(n, totale);
            return !op.abbandonato();
        });
    }
    SB_INFO->setSimpleText(QString());
    if (!messaggio.isEmpty())
        Mostra_messaggio(messaggio);
    // An interrupted or failed file is not opened. The name is rebuilt from the same settings and
    // the current date that were given to the writing.
    if (e == Esito_aumenti::Completato)
        ui::desktop().openFile(File_aumenti(d->aumenti, Oggi()));
}

void TFM_SEARTVLI::TB_CARTELLAClick()
{
    const QString area = d->aumenti.area_generazione;
    // With no folder configured, or one that does not exist, the button does nothing.
    if (!area.isEmpty() && QFileInfo(area).isDir())
        ui::desktop().openFolder(area);
}

} // namespace vorn
