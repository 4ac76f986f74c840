/*
 * Collects the choices for a sales campaign, computes one work table of articles and shows it in a
 * grid meant for export. formShow opens the archives and creates two work tables in m_lavoro: the
 * first takes the computed rows, the second holds the articles that limit the run and is edited in
 * DBG_CVA. That list is filled by typing, through DBG_CVACODICEValidate, or from a document,
 * through MENUClick. Interroga gathers fields and list and starts the calculation, Carica_griglia
 * writes the choices into the captions, and Dopo_risultato takes the list page away until
 * Azzera_variabili puts it back.
 */
#include "statistics/analisi/u_sscamanar.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/statistiche/analisi/campagna_articoli.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorn {

TFM_SSCAMANAR *FM_SSCAMANAR = nullptr;

namespace {

// Each name passed to Archivio must stand in this list: the constructor creates one table for each
// entry, and formShow opens them all.
const char *const kArchivi_campagna[] = {"ARTCOM", "ARTICOLI", "ARTNOTE", "ARTTRA",   "CLIENTI", "FORNITOR",
                                         "GRUPPI", "LISTINI",  "TAB_TRA", "TIPOPROD", "TIPOSTMA"};

// The empty first item makes the position equal to the list number: 0 is no list, 7 is list 7.
// Azzera_variabili, Cliente_cercato, Interroga and Carica_griglia all count on it, so nothing may
// be inserted before item 1.
QComboBox *Listino_campagna_combo(QWidget *pagina, const char *nome)
{
    auto *c = new QComboBox(pagina);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString());
    for (int i = 1; i <= 30; ++i)
        c->addItem(QString::number(i));
    return c;
}

std::function<QString(const QVariant &)> Picture_campagna(const char *picture, int decimali)
{
    return [p = QString::fromLatin1(picture), decimali](const QVariant &v) {
        return Formatta_picture(v.toDouble(), {.picture = p, .decimali = decimali, .strip = true});
    };
}

// The grid is described by the table below, one line per field: caption, band, type, width and,
// for numbers, picture and decimals. The band is a position in Bande_campagna. Some captions are
// provisional, as Carica_griglia replaces them with texts that carry the choices of the run.
std::vector<ui::GridColumn> Colonne_campagna()
{
    const QString g = QStringLiteral("DBG_LIS");
    struct C
    {
        const char *campo, *titolo;
        int banda;
        char tipo;
        int larghezza;
        const char *picture;
        int decimali;
    };
    const C cc[] = {{"CODICE", "code", 0, 'C', 110, nullptr, 0},
                    {"DTRA", "description", 0, 'C', 220, nullptr, 0},
                    {"COMPONENTE", "componente", 0, 'M', 160, nullptr, 0},
                    {"DESC", "descrizione", 0, 'C', 220, nullptr, 0},
                    {"GIACENZA", "giacenza", 1, 'N', 90, "@ZE 999.999.999,999", 3},
                    {"IMPDAT", "impegnato dal", 1, 'N', 90, "@ZE 999.999.999,999", 3},
                    {"PRE_1", "listino", 1, 'N', 90, "@ZE 999.999.999,9999", 4},
                    {"PRE_2", "listino", 1, 'N', 90, "@ZE 999.999.999,9999", 4},
                    {"PRE_3", "listino", 1, 'N', 90, "@ZE 999.999.999,9999", 4},
                    {"NOTE_C", "note C", 1, 'C', 120, nullptr, 0},
                    {"NOTE_D", "note D", 1, 'C', 120, nullptr, 0},
                    {"NOTE_E", "note E", 1, 'C', 120, nullptr, 0},
                    {"NOTE_F", "note F", 1, 'C', 120, nullptr, 0},
                    {"NOTE_G", "note G", 1, 'C', 120, nullptr, 0},
                    {"PREVEN", "previsione di vendita", 1, 'N', 110, "@ZE 999.999.999,999", 3},
                    {"LOTTO_ECON", "lotto economico (merce in arrivo)", 1, 'N', 110, "@ZE 999.999.999,999", 3},
                    {"PEZPRO", "totale pezzi promessi (campagne in essere)", 1, 'N', 110, "@ZE 999.999.999,999", 3},
                    {"IPOTESI", "ipotesi", 1, 'N', 110, "@ZE 999.999.999,999", 3},
                    {"IPOESP", "ipotesi espansiva", 1, 'N', 110, "@ZE 999.999.999,999", 3},
                    {"IPOPRU", "ipotesi prudente", 1, 'N', 110, "@ZE 999.999.999,999", 3},
                    {"IPONOR", "ipotesi normale", 1, 'N', 110, "@ZE 999.999.999,999", 3},
                    {"VENPRE", "vendite precedenti (qtà fatturata al cliente negli ultimi due anni)", 1, 'N', 110,
                     "@ZE 999.999.999,999", 3},
                    {"QTARIS", "reserved quantity", 2, 'N', 90, "@ZE 999.999.999,999", 3},
                    {"LINKFOTO", "link to photo", 3, 'C', 160, nullptr, 0},
                    {"PRE_C", "prices", 3, 'N', 90, "@ZE 999.999.999,9999", 4},
                    {"SCO_C", "% discount", 3, 'N', 70, "@ZE 999,999", 3},
                    {"PRE_S", "discounted price", 3, 'N', 90, "@ZE 999.999.999,9999", 4},
                    {"COS_C", "conponent discounted price", 3, 'N', 90, "@ZE 999.999.999,9999", 4},
                    {"CODICEBAR", "codice EAN", 3, 'C', 110, nullptr, 0},
                    {"GRUPPO", "custom code", 3, 'C', 80, nullptr, 0},
                    {"LUNGHEZZA", "lenght", 3, 'N', 70, "@ZE 99999,999", 3},
                    {"LARGHEZZA", "width", 3, 'N', 70, "@ZE 99999,999", 3},
                    {"ALTEZZA", "height", 3, 'N', 70, "@ZE 99999,999", 3},
                    {"PESONETTO", "net weight", 3, 'N', 70, "@ZE 99999,999", 3},
                    {"PESOLORDO", "gross weight", 3, 'N', 70, "@ZE 99999,999", 3},
                    {"DGRU", "custom code description", 3, 'C', 160, nullptr, 0},
                    {"COLORE", "colore", 3, 'C', 50, nullptr, 0},
                    {"UBICAZIONE", "ubicazione", 3, 'C', 90, nullptr, 0},
                    {"NOTE", "description", 4, 'M', 200, nullptr, 0}};
    std::vector<ui::GridColumn> v;
    for (const C &c : cc) {
        // Type M, used for COMPONENTE and NOTE, is passed on as C, so Colonna_lista receives only
        // C and N. The captions go through fromUtf8 because they hold accented letters.
        ui::GridColumn x =
            Colonna_lista(g, c.campo, QString::fromUtf8(c.titolo), c.banda, c.tipo == 'M' ? 'C' : c.tipo, c.larghezza);
        // A column without a picture keeps the text and the alignment that Colonna_lista gave it.
        if (c.picture) {
            x.getText = Picture_campagna(c.picture, c.decimali);
            x.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        if (QByteArray(c.campo) == "LINKFOTO")
            x.tag = 1000; // written as a hyperlink by the export
        if (QByteArray(c.campo) == "CODICE")
            x.upperCase = true;
        v.push_back(std::move(x));
    }
    return v;
}

std::vector<ui::GridBand> Bande_campagna()
{
    // Band 1 runs from GIACENZA to VENPRE, eighteen columns that together are 1930 wide, while the
    // form opens at 1000. With three copies of the warning, fifty spaces apart, one can still be
    // read when the grid is scrolled. It tells the user to delete these columns before sending the
    // sheet.
    const QString spazi(50, QLatin1Char(' '));
    const QString cancella = QStringLiteral("DA CANCELLARE PRIMA DI INVIARE");
    return {{QString()},
            {cancella + spazi + cancella + spazi + cancella, false, true, ui::bgrColor(0xFFD7D7)},
            {QString()},
            {QString()},
            {QStringLiteral("NOTE MEMO")}};
}

} // namespace

TFM_SSCAMANAR::TFM_SSCAMANAR(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSCAMANAR"),
                    .titolo = QStringLiteral(" Campagna - Analisi Articoli"),
                    .esegui = QStringLiteral(" F10 - Visualizza"),
                    .data_elaborazione = false,
                    .larghezze_pannelli = {400, 50}},
                   {.modello = QString(),
                    .personale = false,
                    .griglia = true,
                    .didascalia_excel = QStringLiteral(" Esporta in excel"),
                    .vuoto = QStringLiteral("ATTENZIONE !\n\nDati inesistenti con le selezioni impostate."),
                    .titolo_excel = QStringLiteral("Articoli - Analisi per Campagna")}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT"))), m_sql(std::make_unique<SqlConnection>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la visualizzazione"));
    // No template and no designer here.
    Image4->hide();
    // The tables must exist before Pannello and Campi_cliente, which receive some of them just
    // below. They are only created here; formShow opens them.
    for (const char *n : kArchivi_campagna)
        m_archivi.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
    Selezione_articoli::Impostazioni imp{.mezzi = false, .ordini = 3, .intervallo_memorizzato = true};
    imp.ordini_propri = {{QStringLiteral("codice articolo"), 1, "CODICE", 20},
                         {QStringLiteral("descrizione"), 2, "DESC", 90},
                         {QStringLiteral("codice ean"), 6, "CODICEBAR", 20}};
    // The panel receives Riga as a function, so its rows land on the same page as the ones this
    // constructor adds.
    Pannello = std::make_unique<Selezione_articoli>(
        dxTS_DATI, Archivio("ARTICOLI"), Archivio("FORNITOR"), imp,
        [this](const QString &titolo, std::initializer_list<QWidget *> controlli) { Riga(titolo, controlli); });
    Campi_cliente(&Archivio("CLIENTI"));
    ED_CODTRA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_CODTRA"), 2);
    BTR_CODTRA = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_CODTRA"));
    BTR_CODTRA->setToolTip(QStringLiteral("Ricerca il codice traduzione"));
    // The button takes no focus, so a click on it does not make the cursor leave the code being
    // typed.
    BTR_CODTRA->setFocusPolicy(Qt::NoFocus);
    QObject::connect(BTR_CODTRA, &QToolButton::clicked, this, [this] { BTR_CODTRAClick(); });
    LB_D_CODTRA = Descrizione("LB_D_CODTRA");
    Riga(QStringLiteral("Traduzione in"), {ED_CODTRA, BTR_CODTRA, LB_D_CODTRA});
    ED_LINK = new QLineEdit(dxTS_DATI);
    ED_LINK->setObjectName(QStringLiteral("ED_LINK"));
    ED_LINK->setMaxLength(150);
    Riga(QStringLiteral("Link foto"), {ED_LINK});
    CB_LISTINO_1 = Listino_campagna_combo(dxTS_DATI, "CB_LISTINO_1");
    CB_LISTINO_2 = Listino_campagna_combo(dxTS_DATI, "CB_LISTINO_2");
    CB_LISTINO_3 = Listino_campagna_combo(dxTS_DATI, "CB_LISTINO_3");
    Riga(QStringLiteral("Listino"), {CB_LISTINO_1, CB_LISTINO_2, CB_LISTINO_3});
    CB_LISTINO_C = Listino_campagna_combo(dxTS_DATI, "CB_LISTINO_C");
    Riga(QStringLiteral("Listino Cliente"), {CB_LISTINO_C});
    ME_DATAIMP = Data("ME_DATAIMP");
    Riga(QStringLiteral("Calcolo Impegnato dal"), {ME_DATAIMP});
    ME_DATAICAM = Data("ME_DATAICAM");
    Riga(QStringLiteral("Data inizio campagna"), {ME_DATAICAM});
    ME_DATAFCAM = Data("ME_DATAFCAM");
    Riga(QStringLiteral("Data fine campagna"), {ME_DATAFCAM});
    AE_PERSCA = new ui::AlignEdit(dxTS_DATI, QStringLiteral("AE_PERSCA"));
    AE_PERSCA->setMaxLength(5);
    Riga(QStringLiteral("di scarto Giacenza"), {AE_PERSCA});
    AE_QTAMIN = new ui::AlignEdit(dxTS_DATI, QStringLiteral("AE_QTAMIN"));
    AE_QTAMIN->setMaxLength(8);
    Riga(QStringLiteral("Qtà minima"), {AE_QTAMIN});
    // "Selezione Articoli": the list that limits the run, typed or taken
    // from a document.
    dxTS_LISTAART = new QWidget(DX_DOCUMENTO);
    dxTS_LISTAART->setObjectName(QStringLiteral("dxTS_LISTAART"));
    auto *colonna = new QVBoxLayout(dxTS_LISTAART);
    auto *barra = new QToolBar(dxTS_LISTAART);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    TB_IMPDOC = new ui::ToolButton(QStringLiteral(" Documento"), barra, QStringLiteral("TB_IMPDOC"));
    TB_IMPDOC->setToolTip(QStringLiteral("Importa i prodotti da un Documento"));
    barra->addWidget(TB_IMPDOC);
    colonna->addWidget(barra);
    MENUDOC = new QMenu(this);
    MENUDOC->setObjectName(QStringLiteral("MENUDOC"));
    // One entry for each kind of document. Its number is captured by value, since d refers to an
    // element only for the length of one turn, and MENUClick uses it to find the archives and the
    // list to open.
    for (const Documento_campagna &d : Documenti_campagna()) {
        QAction *a = MENUDOC->addAction(QString::fromUtf8(d.voce));
        a->setObjectName(QStringLiteral("MENU_%1").arg(d.tipo));
        a->setData(d.tipo);
        QObject::connect(a, &QAction::triggered, this, [this, tipo = d.tipo] { MENUClick(tipo); });
    }
    QObject::connect(TB_IMPDOC, &QToolButton::clicked, this, [this] { TB_IMPDOCClick(); });
    DBG_CVA = new ui::WorkGrid(dxTS_LISTAART, QStringLiteral("DBG_CVA"));
    {
        ui::GridColumn codice;
        codice.name = QStringLiteral("DBG_CVACODICE");
        codice.field = QStringLiteral("CODICE");
        codice.caption = QStringLiteral("Codice");
        codice.width = 170;
        codice.upperCase = true;
        ui::GridColumn desc;
        desc.name = QStringLiteral("DBG_CVADESC");
        desc.field = QStringLiteral("DESC");
        desc.caption = QStringLiteral("Descrizione");
        desc.width = 420;
        desc.readOnly = true;
        DBG_CVA->setColumns({codice, desc});
        DBG_CVA->setBands({{QStringLiteral("Selezione Articoli")}});
    }
    DBG_CVA->markField.clear();
    // Enter opens the cell, Tab walks the cells and the rows, leaving the
    // list drops an unfinished code.
    DBG_CVA->enterOpensEditor = true;
    DBG_CVA->leaveCancels = true;
    DBG_CVA->setTabWalksCells(true);
    // Only the code is checked; a change in another field is accepted at once. The description
    // cannot be typed: the check of the code fills it in.
    DBG_CVA->validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        return campo != u"CODICE" || DBG_CVACODICEValidate(recno, testo);
    };
    colonna->addWidget(DBG_CVA);
    DX_DOCUMENTO->addTab(dxTS_LISTAART, QStringLiteral("Selezione Articoli"));
    QVBoxLayout *pagina = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(pagina->parentWidget(), QStringLiteral("DBG_LIS"),
                                                   Colonne_campagna(), Bande_campagna());
    pagina->addWidget(lista->griglia);
    // Taken now because lista is moved into Imposta_griglia a few lines below and must not be used
    // after that.
    ui::DataGrid *g = lista->griglia;
    g->setBandStyle(QColor::fromRgb(ui::kColorMoneyGreen), QColor(), false);
    // Room for the captions written by Carica_griglia, which run to four lines even before a
    // narrow column wraps them.
    g->setMinimumHeaderLines(6);
    // Every row of the sheet as high as its content.
    g->setToolTip(QStringLiteral("AUTOFIT"));
    QObject::connect(g, &QAbstractItemView::doubleClicked, this, [this] { DBG_LISDblClick(); });
    Imposta_griglia(std::move(lista), pagina->parentWidget());
    resize(1000, 620);
}

TFM_SSCAMANAR::~TFM_SSCAMANAR()
{
    // Cleared only if it still points to this form, so that destroying one instance does not lose
    // the pointer to another.
    if (FM_SSCAMANAR == this)
        FM_SSCAMANAR = nullptr;
}

// The reference stays good for the life of the form: the vector holds pointers and is filled only
// in the constructor.
Tabella &TFM_SSCAMANAR::Archivio(const char *nome)
{
    for (const auto &t : m_archivi)
        if (t->Nome() == QLatin1String(nome))
            return *t;
    // A name that is not in the list gives the first table, ARTCOM, and no error, so a misspelt
    // name shows up only as wrong data.
    return *m_archivi.front();
}

bool TFM_SSCAMANAR::formShow()
{
    std::vector<Tabella *> t{&Ditta(), m_areedit.get()};
    for (const auto &x : m_archivi)
        t.push_back(x.get());
    // The work tables are created only if all the archives have opened, since the second condition
    // is not evaluated after a failure. Both must be ready before Azzera_variabili, which empties
    // the work tables and ties the second one to the grid.
    if (!Apri_archivi(false, t, {}, *m_catalogo, true) ||
        !Crea_tabelle_analisi({Tabella_campagna_articoli(), Tabella_selezione_campagna()},
                              Sessione_corrente().Area_comune_2, m_lavoro))
        return false;
    Azzera_variabili();
    return true;
}

QWidget *TFM_SSCAMANAR::Primo_campo() const
{
    return Pannello->CB_TIPOORD;
}

void TFM_SSCAMANAR::Azzera_variabili()
{
    // The order counts: the connection is dropped and the grid lets go of its table before
    // Svuota_tabelle_analisi empties it. The open editor is closed first, as its row is about to
    // disappear.
    m_sql->disconnect();
    DBG_CVA->cancelEditor();
    DBG_CVA->attachTable(nullptr);
    Lista_stampa::Azzera_variabili();
    Svuota_tabelle_analisi(m_lavoro);
    // Until formShow has created the work tables there is no second one, and the grid stays
    // without a table.
    if (m_lavoro.size() > 1)
        DBG_CVA->attachTable(m_lavoro[1].get());
    // The frame's reset leaves the selection page alone: the list's page again.
    if (DX_DOCUMENTO->indexOf(dxTS_LISTAART) < 0)
        DX_DOCUMENTO->insertTab(1, dxTS_LISTAART, QStringLiteral("Selezione Articoli"));
    // Positions are list numbers, so lists 1, 7 and 4 are proposed, and no list for the customer.
    CB_LISTINO_1->setCurrentIndex(1);
    CB_LISTINO_2->setCurrentIndex(7);
    CB_LISTINO_3->setCurrentIndex(4);
    CB_LISTINO_C->setCurrentIndex(0);
    AE_PERSCA->setText(QStringLiteral("6"));
    AE_QTAMIN->setText(QStringLiteral("3"));
    // Pannello was built on this archive, so its reset and the focus wait until the archive is
    // open.
    if (!Archivio("ARTICOLI").IsOpen())
        return;
    Pannello->Azzera();
    Pannello->CB_TIPOORD->setFocus();
}

void TFM_SSCAMANAR::BTR_CODTRAClick()
{
    QString lingua, codice;
    // A result above zero means a language was found or chosen. Otherwise code and description are
    // both emptied, so that no name is left beside a code that does not belong to it.
    if (Cerca_lingua(ED_CODTRA->text().trimmed(), lingua, codice, true, &Archivio("TAB_TRA")) > 0) {
        ED_CODTRA->setText(codice);
        LB_D_CODTRA->setText(lingua);
    } else {
        ED_CODTRA->clear();
        LB_D_CODTRA->clear();
    }
    ED_CODTRA->setFocus();
}

void TFM_SSCAMANAR::Uscita_campo(QWidget *w, bool cambiato)
{
    // The panel gets the event first; when it reports the field as its own, nothing else is done
    // here.
    if (Pannello->Uscita(w, cambiato))
        return;
    if (w == ED_CODTRA && cambiato) {
        QString lingua, codice;
        const QString t = ED_CODTRA->text().trimmed();
        // Three cases. An emptied code skips the search and leaves lingua empty, which clears the
        // description. A known code shows its language. An unknown one opens the search, which
        // fills or clears both fields itself.
        if (!t.isEmpty() && Cerca_lingua(t, lingua, codice, false, &Archivio("TAB_TRA")) <= 0)
            BTR_CODTRAClick();
        else
            LB_D_CODTRA->setText(lingua);
    }
}

int TFM_SSCAMANAR::Lista_clienti(Tabella &t)
{
    return Apri_lista_clienti(t, QString(), 0, 2, 0);
}

void TFM_SSCAMANAR::Cliente_cercato(bool trovato)
{
    // The customer's own list, when one of the thirty.
    int listino = 0;
    // With no customer found the number stays 0, so the list proposed for an earlier customer does
    // not remain.
    if (trovato) {
        Tabella &c = Archivio("CLIENTI");
        c.Refresh();
        c.SetOrder(1);
        // The key is the two codes one after the other, each filled with blanks on the left up to
        // four characters: 12 and 345 are searched as two blanks, 12, one blank, 345. Order 1 is
        // set first because the search follows the active order.
        if (c.Seek(QStringLiteral("%1%2").arg(Mmcc(), 4).arg(Ssss(), 4)))
            listino = c.GetInteger("LISTINO");
    }
    // A number outside 1 to 30 has no entry in the combo and falls back to the empty one.
    CB_LISTINO_C->setCurrentIndex(listino >= 1 && listino <= 30 ? listino : 0);
}

bool TFM_SSCAMANAR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // AE_QTAMIN is the last field of the page: Enter starts again from the first, and the key goes
    // no further.
    if (w == AE_QTAMIN && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Pannello->CB_TIPOORD->setFocus();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

// Nothing is shown unless each step succeeds: connection, calculation and at least one row. Each
// failure returns false and leaves the form on its selection.
bool TFM_SSCAMANAR::Interroga()
{
    // A date that is empty or not accepted is passed on as a null date rather than refused, so the
    // three dates are optional.
    const auto data = [](ui::DateEdit *d) { return Controllo_data(d->text(), false, false) ? d->date() : QDate(); };
    Selezione_campagna_articoli s;
    s.articoli = Pannello->Valori();
    // The editor is closed before the list is read, so a code still being typed does not enter the
    // selection.
    DBG_CVA->cancelEditor();
    s.record = Record_selezione_campagna(Lista_articoli());
    s.mmcc = Mmcc();
    s.ssss = Ssss();
    s.lingua = ED_CODTRA->text().trimmed();
    s.link = ED_LINK->text().trimmed();
    s.listini = {CB_LISTINO_1->currentIndex(), CB_LISTINO_2->currentIndex(), CB_LISTINO_3->currentIndex()};
    s.listino_cliente = CB_LISTINO_C->currentIndex();
    s.impegno = data(ME_DATAIMP);
    s.inizio_campagna = data(ME_DATAICAM);
    s.fine_campagna = data(ME_DATAFCAM);
    s.scarto = Stringa_in_numero(AE_PERSCA->text());
    s.minimo = Stringa_in_numero(AE_QTAMIN->text());
    const int anno = Anno_lavoro_ditta(Ditta());
    Anni_precedenti anni;
    // Four years are asked for: with working year 2025 they are 2025, 2024, 2023 and 2022.
    // Customer orders and campaigns are then taken from the current area alone, while
    // Fatture_campagna receives all the areas to draw the invoices from.
    anni.Carica({.anno = anno,
                 .anni = {anno, anno - 1, anno - 2, anno - 3},
                 .tabelle = {QStringLiteral("ORDMOVC"), QStringLiteral("CAMPADET"), QStringLiteral("FATMOV"),
                             QStringLiteral("CAUSAMAG")}});
    Tabelle_campagna_articoli t;
    for (const Anno_area &a : anni.Anni()) {
        if (a.corrente) {
            t.ordmovc = a.Sql(QStringLiteral("ORDMOVC"));
            t.campadet = a.Sql(QStringLiteral("CAMPADET"));
        }
    }
    t.fatture = Fatture_campagna(anni.Anni());
    Messaggi_anni_esclusi(anni.Anni_esclusi(), m_areedit.get());
    // The connection of an earlier run is closed before the path is set. The path is the area
    // where formShow created the work tables.
    m_sql->disconnect();
    m_sql->setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    Prepara_connessione_archivi(*m_sql);
    if (!m_sql->connect()) {
        Mostra_messaggio(m_sql->lastError());
        return false;
    }
    Tabella &lavoro = *m_lavoro[0];
    Esito_campagna_articoli e;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The rows of the previous run go first, so that the result holds only this one.
        lavoro.Zap();
        e = Calcola_campagna_articoli({&Archivio("ARTICOLI"), &Archivio("LISTINI"), &Archivio("GRUPPI"),
                                       &Archivio("ARTTRA"), &Archivio("ARTNOTE"), &Archivio("ARTCOM")},
                                      t, *m_sql, s, lavoro, Barra());
    } catch (const TableError &err) {
        // The cursor override is a stack, so each way out must take off exactly one. Here it is
        // done before the message, which would otherwise appear under the hourglass.
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(err);
        return false;
    }
    QApplication::restoreOverrideCursor();
    // Emptied before the outcome is looked at, so the panels are blank after an abandoned or
    // failed calculation as well.
    for (int p = 0; p < SB_INFO->panelCount(); ++p)
        SB_INFO->setPanelText(p, QString());
    // The order of the three tests matters. An abandoned run goes back in silence, an error shows
    // its own text, and only a run that reached its end with no rows gets the message on missing
    // data. Testing the rows first could report an abandoned run as empty.
    if (e.abbandonato)
        return false;
    if (!e.errore.isEmpty()) {
        Mostra_messaggio(e.errore);
        return false;
    }
    if (e.righe == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return Righe_da_lavoro(lavoro, QStringLiteral("_ACAMANA"));
}

// The captions repeat the choices of the run, so an exported sheet can be read without the
// selection page. They are taken from the fields, not from the computed rows.
void TFM_SSCAMANAR::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    const auto titolo = [&](const char *campo, const QString &t) {
        l.Modifica_colonna(l.Colonna(QString::fromLatin1(campo)), [&t](ui::GridColumn &c) { c.caption = t; });
    };
    // With 01/03/2024 typed the caption ends in dal 01/03/2024. Without a valid date it reads
    // totale, in line with the null date that Interroga passes on.
    titolo("IMPDAT", Controllo_data(ME_DATAIMP->text(), false, false)
                         ? QStringLiteral("impegnato\ndal ") + ME_DATAIMP->text()
                         : QStringLiteral("impegnato\ntotale"));
    // Choosing list 7 in the first combo titles PRE_1 as list number 7; a combo left empty gives
    // the bare word.
    const std::pair<const char *, QComboBox *> listini[] = {
        {"PRE_1", CB_LISTINO_1}, {"PRE_2", CB_LISTINO_2}, {"PRE_3", CB_LISTINO_3}};
    for (const auto &[campo, cb] : listini)
        titolo(campo,
               cb->currentIndex() > 0 ? QStringLiteral("listino n° ") + cb->currentText() : QStringLiteral("listino"));
    titolo("PREVEN", QStringLiteral("previsione di vendita\n(inserito negli ordini dello stesso\nperiodo anno "
                                    "precedente da data odierna\na data fine campagna)"));
    titolo("LOTTO_ECON", QStringLiteral("lotto economico\n(merce in arrivo)"));
    titolo("PEZPRO", QStringLiteral("totale pezzi promessi\n(campagne in essere)"));
    titolo("IPOTESI", QStringLiteral("ipotesi di scarto articolo\n(") +
                          Formatta_picture(Stringa_in_numero(AE_PERSCA->text()),
                                           {.picture = QStringLiteral("@E 99,99"), .decimali = 2, .strip = true}) +
                          QStringLiteral("%\nminimo pezzi ") +
                          Formatta_picture(Stringa_in_numero(AE_QTAMIN->text()),
                                           {.picture = QStringLiteral("@E 99999999"), .decimali = 0}) +
                          QLatin1Char(')'));
    // This caption and the two after it spell out how the estimates are made up. The figures come
    // from Calcola_campagna_articoli, so a change in the calculation has to be carried over here
    // by hand.
    titolo("IPOESP", QStringLiteral("ipotesi espansiva\n(giacenza - 50% impegnato da una certa data \n- ipotesi di "
                                    "scarto - totale campagne\n+ lotto economico)"));
    titolo("IPOPRU", QStringLiteral("ipotesi prudente\n(giacenza - totale impegnato \n- ipotesi di scarto - totale "
                                    "campagne)"));
    titolo("IPONOR", QStringLiteral("ipotesi normale\n(giacenza - impegnato da una certa data \n- ipotesi di scarto - "
                                    "totale campagne\n- previsione di vendita)"));
    titolo("VENPRE", QStringLiteral("vendite precedenti\n(qtà fatturata al cliente\nnegli ultimi due anni)"));
    titolo("QTARIS", QStringLiteral("reserved\nquantity"));
    // The base comes last, so the grid is loaded with the captions already in place.
    Lista_stampa::Carica_griglia();
}

void TFM_SSCAMANAR::DBG_LISDblClick()
{
    const ui::DataGrid &g = *Lista()->griglia;
    const ui::GridModel *m = g.gridModel();
    // Without a model, or without the NOTE column, the position is -1 and the double click does
    // nothing. It does nothing on the other columns too: only the long note is worth a window of
    // its own.
    const int nota = m ? m->columnIndex(QStringLiteral("NOTE")) : -1;
    if (nota < 0 || g.focusedColumn() != nota || !g.currentIndex().isValid())
        return;
    const QString testo = m->index(g.currentIndex().row(), nota).data(ui::ValueRole).toString().trimmed();
    if (!testo.isEmpty())
        Mostra_informazioni(QStringLiteral(" NOTE "), {testo});
}

void TFM_SSCAMANAR::Dopo_risultato()
{
    Mostra_comando(TB_PRINT, false);
    // removeTab takes the page out without destroying it, so the list keeps its rows and
    // Azzera_variabili can insert the same page again. If the page is already out, the index is -1
    // and the call has no effect.
    DX_DOCUMENTO->removeTab(DX_DOCUMENTO->indexOf(dxTS_LISTAART));
}

void TFM_SSCAMANAR::TB_IMPDOCClick()
{
    MENUDOC->popup(QCursor::pos());
}

// Returns whether the cell may be left, and on success fills the whole row, not just the code.
// testo is both input and output: it comes in as typed and goes out as the archive has it.
bool TFM_SSCAMANAR::DBG_CVACODICEValidate(uint32_t recno, QString &testo)
{
    Tabella &articoli = Archivio("ARTICOLI");
    // Checked only with the articles open, from the active form: otherwise
    // the text stands as typed.
    if (!articoli.IsOpen() || !isActiveWindow())
        return true;
    const QString codice = testo.trimmed();
    articoli.Refresh();
    // The typed code is looked up first, and only if it is not found does the list of articles
    // open on it for a choice. Both ways give a record number, with zero or less for none.
    int record = Trova_articolo(codice, articoli);
    if (record <= 0) {
        articoli.SetOrder(1);
        record = Apri_lista_articoli(articoli, {.codice = codice, .ordine = 1});
    }
    // Neither found nor chosen: refused without a word.
    if (record <= 0)
        return false;
    articoli.Go(uint32_t(record));
    Tabella &lista = Lista_articoli();
    // recno is the row being edited in the list, while record is the article in the archive; the
    // two must not be confused. PUNTA keeps the second, so the row holds a pointer to its article
    // beside the code and description.
    lista.Go(recno);
    testo = articoli.GetTrimString("CODICE").toUpper();
    lista.ReplaceString("CODICE", testo);
    lista.ReplaceString("DESC", articoli.GetTrimString("DESC"));
    lista.ReplaceLong("PUNTA", record);
    lista.Commit();
    return true;
}

// Brings the articles of an existing document into the selection. A type with no description in
// Documento_campagna_tipo is dropped before anything is opened.
void TFM_SSCAMANAR::MENUClick(int tipo)
{
    const Documento_campagna *d = Documento_campagna_tipo(tipo);
    if (!d)
        return;
    DBG_CVA->cancelEditor();
    // Tables of its own, so that moving through customers and documents does not shift the order
    // or position of the ones the form holds. The last two carry generic names; the real archives
    // come from the chosen type.
    Tabella clienti(QStringLiteral("CLIENTI")), testata(QStringLiteral("TABELLA")), righe(QStringLiteral("TABMOV"));
    if (!Apri_archivi(false, {&clienti, &testata, &righe},
                      {QStringLiteral("CLIENTI"), QString::fromLatin1(d->testata), QString::fromLatin1(d->righe)},
                      *m_catalogo, true))
        return;
    Tabella *fornitori = &Archivio("FORNITOR");
    testata.SetOrder(1);
    testata.GoBottom();
    // The hourglass from the list on, the normal cursor back on every way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursore_normale
    {
        // The destructor runs on each return below and also if an exception leaves the method, so
        // no path has to remember the restore.
        ~Cursore_normale() { QApplication::restoreOverrideCursor(); }
    } cursore;
    int scelto = 0;
    // Each kind has its own list, and the number returned is the record of the chosen heading.
    // Types 1 to 7 are spelt out; one beyond them that passed the test above is a campaign.
    switch (tipo) {
    case 1:
        scelto = Apri_lista_ordini_clienti(testata, &clienti, 1, true, {}, {});
        break;
    case 2:
        scelto = Apri_lista_fatture(testata, &clienti, nullptr, nullptr, nullptr, 1);
        break;
    case 3:
        scelto = Apri_lista_ddt(
            {.tipo = Lista_documenti::Ddt, .testate = &testata, .clienti = &clienti, .fornitori = fornitori});
        break;
    case 4:
        scelto = Apri_lista_preventivi_clienti(testata, &clienti, 1, true, {}, {});
        break;
    case 5:
        scelto = Apri_lista_preventivi_fornitori(testata, fornitori, 1, true, {}, {});
        break;
    case 6:
        scelto = Apri_lista_ordini_fornitori(testata, fornitori, 1, true, {}, {});
        break;
    case 7:
        scelto = Apri_lista_movimenti(testata, &clienti, fornitori, nullptr, nullptr, 1);
        break;
    default:
        scelto = Apri_lista_campagne(testata, &clienti, 1, true, {}, {});
        break;
    }
    // Leaving the list without a choice changes nothing: the articles already selected remain and
    // the grid was never detached.
    if (scelto <= 0)
        return;
    // The grid is detached while the import writes to the table under it. It must be attached
    // again on both ways out, after an error as well, or the selection page would stay without its
    // rows.
    DBG_CVA->attachTable(nullptr);
    try {
        testata.Go(uint32_t(scelto));
        Importa_documento_campagna(*d, testata, righe, Archivio("ARTICOLI"), Lista_articoli());
    } catch (const TableError &err) {
        // Attached before the message, so the list is already back on the page when the error
        // appears.
        DBG_CVA->attachTable(&Lista_articoli());
        Mostra_errore_tabella(err);
        return;
    }
    DBG_CVA->attachTable(&Lista_articoli());
    DBG_CVA->goToRow(0, 0);
}

} // namespace vorn
