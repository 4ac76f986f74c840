/*
 * Finds the customers who bought articles whose EAN code changed in a period, lists them with the
 * address to use, and mails each selected one a letter with its own changes. Lavoro drives both
 * halves: the first run checks the selections, builds two work tables and shows them in the grids,
 * and a run with tag 1 sends. The upper table holds one row per customer with its flags, the lower
 * one the changes, and the account pair MMCC and SSSS ties them together. Grids are detached
 * before the tables are scanned or closed, and Riattacca connects them again.
 */
#include "batch/u_seartemail.h"

#include "batch/pagine_lavoro.h"

#include "lib/anagrafiche/codici_barre.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/posta/impostazioni_posta.h"
#include "lib/posta/lettere.h"
#include "lib/posta/posta.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vorn {

TFM_SEARTEMAIL *FM_SEARTEMAIL = nullptr;

namespace {

// The default subject, put back at every reset; the user may change it, but Verifica_selezioni
// refuses a blank one.
const QString kOggetto = QStringLiteral("Comunicazione variazione Codici EAN");
// The name by which Invio loads the letter. Two of its error messages spell the same name out as
// literal text, so a change here must be made there too.
const QString kModello = QStringLiteral("Lettera Clienti per Codici EAN");
// The menu's order of the customer's addresses; the choice's order differs.
const char *const kMenu[] = {"EMAIL", "EMAILEC", "EMAILFT", "EMAILPR"};
// This is the order of preference: the first valid address in it becomes the customer's selected
// one. The same index also addresses Cliente::email, both when CLIENTI is read and when the work
// tables are written, so the two must stay aligned.
const char *const kScelta[] = {"EMAIL", "EMAILFT", "EMAILEC", "EMAILPR"};

// Each entry gives field name, type, length and decimals. GRUPPO must hold the longest key: two
// names of 30 with a space make 61, then a space, four digits, a slash and four digits bring it to
// 71, within the 80 reserved.
const Campo_tracciato kRighe[] = {{"CODICE", 'C', 20, 0},  {"DESCART", 'C', 90, 0}, {"EANOLD", 'C', 20, 0},
                                  {"EANNEW", 'C', 20, 0},  {"DATA", 'D', 8, 0},     {"MMCC", 'N', 4, 0},
                                  {"SSSS", 'N', 4, 0},     {"RAG_SOC", 'C', 30, 0}, {"DE_AGG1", 'C', 30, 0},
                                  {"DE_AGG2", 'C', 30, 0}, {"EMAIL", 'C', 60, 0},   {"EMAILFT", 'C', 60, 0},
                                  {"EMAILEC", 'C', 60, 0}, {"EMAILPR", 'C', 60, 0}, {"GRUPPO", 'C', 80, 0}};
// One row per customer. RAGIONE is 61 long because it joins RAG_SOC and DE_AGG1, 30 each, with a
// space. SELEZIONA, INVIATA and ERRATA steer the sending: a row is mailed only when the first is
// set and the other two are not.
const Campo_tracciato kClienti[] = {{"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},     {"RAG_SOC", 'C', 30, 0},
                                    {"DE_AGG1", 'C', 30, 0},  {"DE_AGG2", 'C', 30, 0}, {"EMAIL", 'C', 60, 0},
                                    {"EMAILFT", 'C', 60, 0},  {"EMAILEC", 'C', 60, 0}, {"EMAILPR", 'C', 60, 0},
                                    {"GRUPPO", 'C', 80, 0},   {"RAGIONE", 'C', 61, 0}, {"EMAILSEL", 'C', 60, 0},
                                    {"SELEZIONA", 'L', 1, 0}, {"INVIATA", 'L', 1, 0},  {"ERRATA", 'L', 1, 0}};

// The intermediate files of a run: the changes of the period, the customers
// marked "Cliente EAN", who bought which article.
const Campo_tracciato kCambi[] = {
    {"CODICE", 'C', 20, 0}, {"DESC", 'C', 90, 0}, {"EANOLD", 'C', 20, 0}, {"EANNEW", 'C', 20, 0}, {"DATA", 'D', 8, 0}};
const Campo_tracciato kClienti_ean[] = {{"MMCC", 'N', 4, 0},     {"SSSS", 'N', 4, 0},     {"RAG_SOC", 'C', 30, 0},
                                        {"DE_AGG1", 'C', 30, 0}, {"DE_AGG2", 'C', 30, 0}, {"EMAIL", 'C', 60, 0},
                                        {"EMAILFT", 'C', 60, 0}, {"EMAILEC", 'C', 60, 0}, {"EMAILPR", 'C', 60, 0}};
const Campo_tracciato kAcquisti[] = {{"ARTICOLO", 'C', 20, 0}, {"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}};

// One marked customer, kept in memory while the lists are built. The addresses are already trimmed
// and in lower case, and gruppo is calculated once so that sorting and writing use the same key.
struct Cliente
{
    int mmcc = 0, ssss = 0;
    QString rag_soc, agg1, agg2, email[4]; // EMAIL, EMAILFT, EMAILEC, EMAILPR
    QString gruppo;
};

// Serves two stages: first a bare change of an EAN code, then the same change joined to one
// customer who bought the article.
struct Riga
{
    QString codice, descart, eanold, eannew;
    QDate data;
    // Not owned: it points into the map of customers in Costruisci_liste, whose elements do not
    // move when others are inserted. It is null until the join, so the sort that reads through it
    // may run only on joined rows.
    const Cliente *cliente = nullptr;
};

// Builds the key that sorts and groups the rows by customer. "Forno" and "Nord" with account 12
// and 345 give "FORNO NORD 12/345". Because the account closes the key, two customers with the
// same name still get separate groups.
QString gruppo(const QString &rag, const QString &agg1, int mmcc, int ssss)
{
    QString nome = (rag.trimmed() + u' ' + agg1.trimmed()).trimmed().toUpper();
    // A customer without any name still needs a visible group heading, so its key becomes, for
    // example, "*** 12/345".
    if (nome.isEmpty())
        nome = QStringLiteral("***");
    return nome + u' ' + QString::number(mmcc) + u'/' + QString::number(ssss);
}

// Ends with a blank line because the caller appends the text of the caught exception.
QString errore_sql(const char *cosa)
{
    return QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL ") + QString::fromLatin1(cosa) +
           QStringLiteral(".\nFine Lavoro.\n\n");
}

} // namespace

struct TFM_SEARTEMAIL::Impl
{
    // The first two are the work tables of the current list, created anew by each run and
    // therefore closed between runs. The other three are existing archives, which the constructor
    // passes to Imposta_tabelle in shared mode.
    Tabella ema{QStringLiteral("_EMAEAN")}, ftw{QStringLiteral("_FTWEAN")}, articoli{QStringLiteral("ARTICOLI")},
        ditta{QStringLiteral("DITTA")}, areedit{QStringLiteral("AREEDIT")};
    std::unique_ptr<Pagine_lavoro> pagine;
    // The text a field had on entry. exitEdit compares with it, so a field left unchanged is not
    // checked or searched again.
    QString entrata;
    // azzeramento is true while a reset is filling the fields, which keeps exitEdit from checking
    // them. lista is true only while a built list is ready to be sent; it is false during the
    // sending although the list page is still showing.
    bool azzeramento = false, lista = false;
    // Closes only the two work tables. The grids must be detached first, since they are attached
    // to these same objects.
    void chiudi()
    {
        for (Tabella *t : {&ema, &ftw})
            if (t->IsOpen())
                t->Close();
    }
};

// Creates the selection fields in the order in which their rows appear, then the grids and the
// send button. DBG_EMA and DBG_LIS must be assigned before Costruisci_griglie, which uses both at
// once.
TFM_SEARTEMAIL::TFM_SEARTEMAIL(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEARTEMAIL"),
                          .titolo = QStringLiteral(" Codici EAN - Invio Emaiil a Clienti per comunicazione variazione"),
                          .pannelli = true}),
      d(std::make_unique<Impl>())
{
    d->pagine = std::make_unique<Pagine_lavoro>(Corpo(), this, QStringLiteral("TS_SELEZIONI"),
                                                QStringLiteral("DBG_EMA"), QStringLiteral("DBG_LIS"));
    DBG_EMA = d->pagine->Sopra;
    DBG_LIS = d->pagine->Sotto;
    QWidget *input = d->pagine->Selezione();
    const auto riga = [this](const QString &t, std::initializer_list<QWidget *> c) { d->pagine->Riga(t, c); };
    const auto data = [input](const char *nome) {
        auto *e = new ui::DateEdit(input, QString::fromLatin1(nome));
        e->setMinimumWidth(110);
        return e;
    };
    ME_DATAINI = data("ME_DATAINI");
    riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    ME_DATAFIN = data("ME_DATAFIN");
    riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    ME_DATAELAB = data("ME_DATAELAB");
    riga(QStringLiteral("Data elaborazione"), {ME_DATAELAB});
    ED_ARTICOLO = new ui::CodeEdit(input, QStringLiteral("ED_ARTICOLO"), 20);
    ED_ARTICOLO->setMinimumWidth(190);
    BTR_ARTICOLO = new ui::LookupButton(input, QStringLiteral("BTR_ARTICOLO"));
    BTR_ARTICOLO->setToolTip(QStringLiteral("Ricerca il codice"));
    connect(BTR_ARTICOLO, &QToolButton::clicked, this, [this] { BTR_ARTICOLOClick(); });
    riga(QStringLiteral("Articolo"), {ED_ARTICOLO, BTR_ARTICOLO});
    CB_CONFERMA = new ui::ComboBox(input, QStringLiteral("CB_CONFERMA"));
    CB_CONFERMA->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    CB_CONFERMA->setMinimumWidth(70);
    riga(QStringLiteral("Conferma di lettura"), {CB_CONFERMA});
    ED_OGGETTO = new QLineEdit(input);
    ED_OGGETTO->setObjectName(QStringLiteral("ED_OGGETTO"));
    ED_OGGETTO->setMaxLength(100);
    ED_OGGETTO->setMinimumWidth(560);
    riga(QStringLiteral("Oggetto messaggio"), {ED_OGGETTO});
    Costruisci_griglie();
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la lista"));
    TB_EMAIL = new ui::ToolButton(QStringLiteral(" Invio Email"), this, QStringLiteral("TB_EMAIL"));
    TB_EMAIL->setToolTip(QStringLiteral("Invio Email"));
    Aggiungi_pulsante(TB_EMAIL);
    connect(TB_EMAIL, &QToolButton::clicked, this, [this] { TB_EMAILClick(); });
    // The two work tables are left out on purpose of this list: they do not exist until
    // Costruisci_liste creates them.
    Imposta_tabelle(Apertura::Condivisa, {&d->areedit, &d->articoli, &d->ditta});
    resize(900, 640);
}

// The tables live inside d, which is destroyed before the base class part of the form. Detaching
// comes first so that no grid is left attached to a table that is closed or gone.
TFM_SEARTEMAIL::~TFM_SEARTEMAIL()
{
    DBG_EMA->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    d->chiudi();
}

// Gives the live table, not a copy, so moving its record affects this form as well. It is closed
// before a list is built and after a reset, and a caller has to check IsOpen first.
Tabella &TFM_SEARTEMAIL::Clienti_email()
{
    return d->ema;
}

Tabella &TFM_SEARTEMAIL::Righe_email()
{
    return d->ftw;
}

// Tells which page is showing, not whether sending is possible; d->lista answers that.
bool TFM_SEARTEMAIL::Lista_in_vista() const
{
    return d->pagine->Lista_in_vista();
}

// Sets up columns, bands, editing rules and events of both grids, once for the life of the form.
// Only tables are attached and detached later.
void TFM_SEARTEMAIL::Costruisci_griglie()
{
    const auto colonne = [](ui::WorkGrid *g,
                            std::initializer_list<std::tuple<const char *, const char *, int, char, int, int>> c) {
        std::vector<ui::GridColumn> out;
        for (const auto &[campo, titolo, banda, tipo, larghezza, largo] : c) {
            ui::GridColumn x;
            // The column name is the grid's name followed by the field, as in "DBG_EMA" and
            // "SELEZIONA" giving "DBG_EMASELEZIONA". Other methods look columns up by these joined
            // names, so renaming a grid or a field breaks those lookups.
            x.name = g->objectName() + QString::fromLatin1(campo);
            x.field = QString::fromLatin1(campo);
            x.caption = QString::fromLatin1(titolo);
            x.band = banda;
            x.type = tipo;
            x.width = larghezza;
            x.fieldWidth = largo;
            x.readOnly = true;
            x.checkColumn = tipo == 'L';
            if (tipo == 'N') {
                x.alignment = Qt::AlignRight | Qt::AlignVCenter;
                // Whole numbers, blank when 0.
                x.getText = [](const QVariant &v) {
                    return v.toDouble() == 0 ? QString() : QString::number(qint64(v.toDouble()));
                };
            }
            out.push_back(x);
        }
        return out;
    };
    std::vector<ui::GridColumn> ce = colonne(DBG_EMA, {{"SELEZIONA", "S", 0, 'L', 30, 1},
                                                       {"MMCC", "mmcc", 1, 'N', 50, 4},
                                                       {"SSSS", "ssss", 1, 'N', 50, 4},
                                                       {"RAGIONE", "ragione sociale", 1, 'C', 300, 61},
                                                       {"EMAILSEL", "selezionata", 2, 'C', 260, 60},
                                                       {"INVIATA", "inviata", 2, 'L', 60, 1},
                                                       {"ERRATA", "errata", 2, 'L', 60, 1}});
    // Counted from zero, this is EMAILSEL, the only column the user can type in. A column inserted
    // before it would shift the index.
    ce[4].readOnly = false;
    DBG_EMA->setColumns(std::move(ce));
    DBG_EMA->setBands({{QString()}, {QStringLiteral("CLIENTE")}, {QStringLiteral("EMAIL")}});
    // GRUPPO has to stay the last entry, because the column hidden just below is taken from the
    // end of the list.
    std::vector<ui::GridColumn> cl = colonne(DBG_LIS, {{"CODICE", "codice", 0, 'C', 160, 20},
                                                       {"DESCART", "descrizione", 0, 'C', 320, 90},
                                                       {"EANOLD", "precedente", 1, 'C', 130, 20},
                                                       {"EANNEW", "nuovo", 1, 'C', 130, 20},
                                                       {"DATA", "aggiornamento", 2, 'D', 100, 8},
                                                       {"GRUPPO", "Cliente", 0, 'C', 200, 80}});
    // The rows under their customer, the key shown in the group rows only.
    cl.back().visible = false;
    DBG_LIS->setColumns(std::move(cl));
    DBG_LIS->setBands({{QStringLiteral("ARTICOLO")}, {QStringLiteral("CODICE EAN")}, {QStringLiteral("DATA")}});
    for (ui::WorkGrid *g : {DBG_EMA, DBG_LIS}) {
        g->markField.clear();
        g->removable = false;
        g->appendRows = false;
    }
    // Record 0 means no row. The table is moved to the row before INVIATA is read, because the
    // flag belongs to whichever record is current. A customer already mailed can no longer have
    // the address changed.
    DBG_EMA->canEdit = [this](uint32_t rec, const QString &f) {
        if (!d->ema.IsOpen() || rec == 0 || f != u"EMAILSEL")
            return false;
        d->ema.Go(rec);
        return !d->ema.GetLogical("INVIATA");
    };
    // The trimmed text goes back through the reference, and Imposta_indirizzo stores it. A
    // malformed address is accepted here too and marked ERRATA; the edit is refused only when
    // there is no row or it was already sent.
    DBG_EMA->validate = [this](uint32_t rec, const QString &, QString &testo) {
        testo = testo.trimmed();
        return Imposta_indirizzo(rec, testo);
    };
    // A sent customer colours the whole row and takes precedence. Otherwise only the address cell
    // is coloured, when it is marked wrong, and an invalid QColor stands for no special colour.
    DBG_EMA->cellColor = [](const QString &f, const std::function<QVariant(const QString &)> &v) {
        if (v(QStringLiteral("INVIATA")).toBool())
            return QColor(0xC0, 0xDC, 0xC0);
        return f == u"EMAILSEL" && v(QStringLiteral("ERRATA")).toBool() ? QColor(0xFB, 0xD5, 0xCA) : QColor();
    };
    DBG_EMA->onKeyDown = [this](QKeyEvent *e) { return Griglia_tasto(e); };
    // F4 starts over from this grid as well. F10 and Insert are reported as handled so that they
    // do nothing here, and other keys go on to the grid.
    DBG_LIS->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() != Qt::Key_F4)
            return e->key() == Qt::Key_F10 || e->key() == Qt::Key_Insert;
        Azzera_variabili();
        return true;
    };
    connect(DBG_EMA, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_EMA->columnByName(QStringLiteral("DBG_EMASELEZIONA")))
            DBG_EMADblClick();
    });
    connect(DBG_EMA->header(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col == DBG_EMA->columnByName(QStringLiteral("DBG_EMASELEZIONA")))
            DBG_EMAColumnClick();
    });
    MENUEMAIL = new QMenu(this);
    MENUEMAIL->setObjectName(QStringLiteral("MENUEMAIL"));
    // The four entries are created once with empty texts and numbered from 1; MENUEMAILPopup fills
    // them for the current customer each time. The number is captured by value, so each action
    // keeps its own.
    for (int i = 1; i <= 4; ++i) {
        QAction *a = MENUEMAIL->addAction(QString());
        a->setObjectName(QStringLiteral("EMAIL_MENU") + QString::number(i));
        connect(a, &QAction::triggered, this, [this, i] { EMAIL_MENUClick(i); });
    }
    DBG_EMA->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBG_EMA, &QWidget::customContextMenuRequested, this, [this] { MENUEMAILPopup(); });
}

// Returns the form to an empty selection, and is also the way out after a failed build. Open
// editors are cancelled, grids detached and only then the tables closed, because each of these
// depends on the next still being there.
void TFM_SEARTEMAIL::Azzera_variabili()
{
    // The earlier value is saved and put back, rather than simply cleared, so a reset started
    // inside another one does not switch the checks on too soon.
    const bool prima = d->azzeramento;
    d->azzeramento = true;
    for (ui::WorkGrid *g : {DBG_EMA, DBG_LIS}) {
        if (g->editorOpen())
            g->cancelEditor();
        g->attachTable(nullptr);
    }
    d->chiudi();
    Lavoro_base::Azzera_variabili();
    d->pagine->Mostra_lista(false);
    d->lista = false;
    ME_DATAINI->setDateText(ui::DateEdit::kEmpty);
    ME_DATAFIN->setDateText(ui::DateEdit::kEmpty);
    ED_ARTICOLO->clear();
    CB_CONFERMA->setCurrentIndex(0);
    ED_OGGETTO->setText(kOggetto);
    ProgressBar->setValue(0);
    Mostra_pulsante(TB_CONF, true);
    Mostra_pulsante(TB_EMAIL, false);
    ME_DATAELAB->setDate(Oggi());
    // Moving the focus can make another field lose it, so this happens while azzeramento is still
    // true and exitEdit does not check a half reset form.
    ME_DATAELAB->setFocus();
    d->azzeramento = prima;
}

void TFM_SEARTEMAIL::enterEdit(QWidget *w)
{
    Entrata_campo(w);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        d->entrata = e->text();
}

// The common exit handling runs first in any case. The rest is skipped during a reset and when the
// text equals the one noted by enterEdit; a date field is finished once Uscita_data returns true.
void TFM_SEARTEMAIL::exitEdit(QWidget *w)
{
    Uscita_cambiata(w);
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e || d->azzeramento || e->text() == d->entrata)
        return;
    if (Uscita_data(w, true))
        return;
    if (w == ED_ARTICOLO && !ED_ARTICOLO->text().trimmed().isEmpty()) {
        Articolo_cercato c{.testo = ED_ARTICOLO->text().trimmed(),
                           .ordine = ART_CODICE,
                           .articoli = &d->articoli,
                           .altre_chiavi = false};
        // A positive result is a record number, and the field then takes the code as stored, in
        // upper case. Otherwise the article list opens with the typed text as its starting point.
        const int r = Trova_articolo(c);
        if (r > 0) {
            d->articoli.Go(uint32_t(r));
            ED_ARTICOLO->setText(d->articoli.GetTrimString("CODICE").toUpper());
        } else
            BTR_ARTICOLOClick();
    }
}

// Keys pressed in the grids are left to their own onKeyDown handlers, so Enter and F4 are not
// handled twice.
bool TFM_SEARTEMAIL::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_EMA || DBG_EMA->isAncestorOf(w) || w == DBG_LIS || DBG_LIS->isAncestorOf(w))
        return false;
    // From the read receipt box Enter goes back to the processing date, not on to the subject
    // below it.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && w == CB_CONFERMA) {
        ME_DATAELAB->setFocus();
        return true;
    }
    return Lavoro_base::inputKeyDown(w, e);
}

// Opens the article list and takes over the chosen code. A result of 0 clears the field; otherwise
// the sign is dropped, so 7 and -7 both lead to record 7.
void TFM_SEARTEMAIL::BTR_ARTICOLOClick()
{
    const int r = Apri_lista_articoli(d->articoli, {.codice = ED_ARTICOLO->text().trimmed(), .mostra_sempre = true});
    QString codice;
    if (r != 0) {
        d->articoli.Go(uint32_t(r < 0 ? -r : r));
        codice = d->articoli.GetTrimString("CODICE").toUpper();
    }
    // Noted before the text is set, so that leaving the field afterwards looks unchanged to
    // exitEdit and starts no second search.
    d->entrata = codice;
    ED_ARTICOLO->setText(codice);
    ED_ARTICOLO->setFocus();
}

// Tag 1, which TB_EMAILClick passes on, sends the mails; any other value builds the list.
// Confirming again while the list is showing does nothing. A refused selection keeps what the user
// typed, whereas a failed build clears the form and closes whatever tables had been opened.
void TFM_SEARTEMAIL::Lavoro(int tag)
{
    Ferma_senza_azzeramento();
    if (tag == 1) {
        Invio();
        return;
    }
    if (Lista_in_vista())
        return;
    if (!Verifica_selezioni())
        return;
    if (!Costruisci_liste()) {
        Azzera_variabili();
        return;
    }
    d->pagine->Mostra_lista(true);
    Mostra_pulsante(TB_CONF, false);
    Mostra_pulsante(TB_EMAIL, true);
    d->lista = true;
    Riattacca();
}

bool TFM_SEARTEMAIL::Verifica_selezioni()
{
    // Always returns false, so each check can show its message, move the focus and leave in a
    // single statement. Only the first problem is reported.
    const auto avviso = [](const QString &testo, QWidget *campo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    if (!ME_DATAINI->date().isValid())
        return avviso(QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale."), ME_DATAINI);
    if (!ME_DATAFIN->date().isValid())
        return avviso(QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale."), ME_DATAFIN);
    if (ED_OGGETTO->text().trimmed().isEmpty())
        return avviso(QStringLiteral("ATTENZIONE !\n\nSelezionare l'oggetto del messaggio."), ED_OGGETTO);
    return true;
}

// Joins three sources in memory: changes of the period, marked customers and purchases, then
// writes the two tables the grids show. If one changed article was bought by accounts 12/1 and
// 12/2 and only 12/1 is marked, one change row and one customer row result. Any false return makes
// Lavoro reset the form.
bool TFM_SEARTEMAIL::Costruisci_liste()
{
    const Sessione &s = Sessione_corrente();
    const QDir locale(s.Area_comune_2);
    // Both work tables must be closed by now. A file that does not exist is fine, but one that
    // cannot be removed stops the run, so that old rows never mix with new ones.
    for (const char *f : {"_EANINV.DBF", "_CLIEAN.DBF", "_FTXEAN.DBF", "_FTWEAN.DBF", "_EMAEAN.DBF"}) {
        QFile file(locale.filePath(QString::fromLatin1(f)));
        if (file.exists() && !file.remove()) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nErrore nella eliminazione di un file di appoggio.\nFine Lavoro.\n\n") +
                file.errorString());
            return false;
        }
    }
    // Each intermediate file made anew and filled by its step.
    const auto crea = [&s](Tabella &t, const char *file, const Campo_tracciato *campi, size_t n) {
        return Crea_tabella_lavoro(t, Tracciato_lavoro(s.Area_comune_2, QString::fromLatin1(file), campi, n)) &&
               Apri_tabella(t, true);
    };
    Tabella eaninv(QStringLiteral("_EANINV")), cliean(QStringLiteral("_CLIEAN")), ftxean(QStringLiteral("_FTXEAN"));
    const QDate ini = ME_DATAINI->date(), fin = ME_DATAFIN->date();
    // Put in upper case like the codes it is compared with, so the case typed does not matter.
    // Empty means all articles.
    const QString articolo = ED_ARTICOLO->text().trimmed().toUpper();
    // The changes of the period.
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Codici Ean in corso ..."));
    std::vector<Riga> cambi;
    try {
        Tabella log;
        Apri_log_ean(log);
        for (log.GoTop(); !log.Eof(); log.Skip(1)) {
            const QDate data = log.GetDate("DATA");
            const QString codice = log.GetTrimString("CODICE").toUpper();
            // Both end dates belong to the period: from 1 to 31 March, changes of either day are
            // taken. Entries without a valid date are left out.
            if (!data.isValid() || data < ini || data > fin || (!articolo.isEmpty() && codice != articolo))
                continue;
            cambi.push_back({log.GetTrimString("CODICE"), log.GetTrimString("DESC"), log.GetTrimString("EANOLD"),
                             log.GetTrimString("EANNEW"), data, nullptr});
        }
        // A stable sort keeps several changes of the same code in the order in which the log was
        // read.
        std::stable_sort(cambi.begin(), cambi.end(), [](const Riga &a, const Riga &b) { return a.codice < b.codice; });
        if (!crea(eaninv, "_EANINV.DBF", kCambi, std::size(kCambi)))
            return false;
        for (const Riga &c : cambi) {
            eaninv.AppendBlank();
            eaninv.ReplaceString("CODICE", c.codice);
            eaninv.ReplaceString("DESC", c.descart);
            eaninv.ReplaceString("EANOLD", c.eanold);
            eaninv.ReplaceString("EANNEW", c.eannew);
            eaninv.ReplaceDate("DATA", c.data);
            eaninv.Commit();
        }
    } catch (const TableError &e) {
        Mostra_messaggio(errore_sql("Articoli") + QString::fromUtf8(e.what()));
        return false;
    }
    // The customers marked "Cliente EAN".
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Clienti abilitati EAN in corso ..."));
    // Keyed by account, so that purchases can be matched directly. The rows built later point into
    // this map, which is why it is declared outside the block below and lives to the end of the
    // method.
    std::map<std::pair<int, int>, Cliente> clienti;
    {
        Tabella c(QStringLiteral("CLIENTI"));
        if (!Apri_tabella(c, false) || !crea(cliean, "_CLIEAN.DBF", kClienti_ean, std::size(kClienti_ean)))
            return false;
        // Remembers the record of each account so that the work file can be written in account
        // order after the scan. Moving c during the scan itself would upset the loop.
        std::map<std::pair<int, int>, uint32_t> record;
        for (c.GoTop(); !c.Eof(); c.Skip(1)) {
            if (c.GetInteger("CHECKEAN") != 1)
                continue;
            Cliente x;
            x.mmcc = c.GetInteger("MMCC");
            x.ssss = c.GetInteger("SSSS");
            x.rag_soc = c.GetTrimString("RAG_SOC");
            x.agg1 = c.GetTrimString("DE_AGG1");
            x.agg2 = c.GetTrimString("DE_AGG2");
            for (int i = 0; i < 4; ++i)
                x.email[i] = c.GetTrimString(kScelta[i]).trimmed().toLower();
            x.gruppo = gruppo(x.rag_soc, x.agg1, x.mmcc, x.ssss);
            clienti[{x.mmcc, x.ssss}] = x;
            record[{x.mmcc, x.ssss}] = c.RecNo();
        }
        // By account.
        for (const auto &[conto, r] : record) {
            c.Go(r);
            cliean.AppendBlank();
            Copia_record(cliean, c, false);
            cliean.Commit();
        }
    }
    // Who bought what, this year and the last: each pair once.
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Fase 1/3 in corso ..."));
    std::map<QString, std::set<std::pair<int, int>>> acquisti;
    // With 2024 as working year, 2024 and 2023 are read. A past year whose area or file is not
    // found is left out and the run goes on, but a file that is found and cannot be opened ends
    // it.
    for (int anno : {s.Anno_lavoro, s.Anno_lavoro - 1}) {
        QString cartella;
        if (anno == s.Anno_lavoro)
            cartella = Cerca_cartella_file(QStringLiteral("FATMOV.DBF"));
        else {
            QString area;
            if (!Area_anno(anno, area, &d->areedit, true) || area.isEmpty())
                continue;
            cartella = Cerca_file_percorso(QStringLiteral("FATMOV.DBF"), area);
            if (cartella.isEmpty()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file Fatture riferito all'anno ") +
                                 QString::number(anno) + QStringLiteral(" è inesistente in\narea \" ") + area +
                                 QStringLiteral(" \"\n\nI dati in anno ") + QString::number(anno) +
                                 QStringLiteral(" non verranno considerati."));
                continue;
            }
        }
        if (cartella.isEmpty())
            continue;
        Tabella f(QStringLiteral("FATMOV"));
        if (!Apri_file_tabella(f, false, QStringLiteral("FATMOV.DBF"), QString(), cartella, false)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL in fase 1.\nFine Lavoro.\n\n"));
            return false;
        }
        for (f.GoTop(); !f.Eof(); f.Skip(1)) {
            const QString a = f.GetTrimString("ARTICOLO").toUpper();
            if (!a.isEmpty() && (articolo.isEmpty() || a == articolo))
                acquisti[a].insert({f.GetInteger("MMCC"), f.GetInteger("SSSS")});
        }
    }
    if (!crea(ftxean, "_FTXEAN.DBF", kAcquisti, std::size(kAcquisti)))
        return false;
    for (const auto &[a, chi] : acquisti)
        for (const auto &[mmcc, ssss] : chi) {
            ftxean.AppendBlank();
            ftxean.ReplaceString("ARTICOLO", a);
            ftxean.ReplaceLong("MMCC", mmcc);
            ftxean.ReplaceLong("SSSS", ssss);
            ftxean.Commit();
        }
    // One row per change and customer who bought its article.
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Fase 2/3 in corso ..."));
    std::vector<Riga> righe;
    for (const Riga &c : cambi) {
        // The purchases are keyed by the code in upper case, so the code from the log has to be
        // converted before the search. Changes of articles nobody bought drop out here.
        const auto a = acquisti.find(c.codice.toUpper());
        if (a == acquisti.end())
            continue;
        for (const auto &k : a->second)
            if (const auto cl = clienti.find(k); cl != clienti.end()) {
                // Each match gets its own copy of the change, so one change bought by three marked
                // customers becomes three rows.
                Riga r = c;
                r.cliente = &cl->second;
                righe.push_back(r);
            }
    }
    // Brings all rows of a customer together, then orders them by article and date. The customer
    // count and the single row per customer written below both rely on this adjacency.
    std::stable_sort(righe.begin(), righe.end(), [](const Riga &a, const Riga &b) {
        return std::tie(a.cliente->gruppo, a.codice, a.data) < std::tie(b.cliente->gruppo, b.codice, b.data);
    });
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Fase 3/3 in corso ..."));
    if (righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
        return false;
    }
    if (!Crea_tabella_lavoro(
            d->ftw, Tracciato_lavoro(s.Area_comune_2, QStringLiteral("_FTWEAN.DBF"), kRighe, std::size(kRighe))) ||
        !Crea_tabella_lavoro(
            d->ema, Tracciato_lavoro(s.Area_comune_2, QStringLiteral("_EMAEAN.DBF"), kClienti, std::size(kClienti))) ||
        !Apri_tabella(d->ftw, true) || !Apri_tabella(d->ema, true))
        return false;
    SB_INFO->setPanelText(0, QStringLiteral(" Elaborazione Fase Finale in corso ..."));
    // The progress over the customers' rows.
    int n_clienti = 0, fatti = 0;
    // Counts the places where the customer changes: rows for A, A and B give 2, the total for the
    // progress bar.
    for (size_t i = 0; i < righe.size(); ++i)
        if (i == 0 || righe[i].cliente != righe[i - 1].cliente)
            ++n_clienti;
    try {
        const Cliente *ultimo = nullptr;
        for (const Riga &r : righe) {
            const Cliente &c = *r.cliente;
            Tabella &w = d->ftw;
            w.AppendBlank();
            w.ReplaceString("CODICE", r.codice);
            w.ReplaceString("DESCART", r.descart);
            w.ReplaceString("EANOLD", r.eanold);
            w.ReplaceString("EANNEW", r.eannew);
            w.ReplaceDate("DATA", r.data);
            // The customer fields are the same in both tables, so one loop writes them. The change
            // row is complete and committed on the first pass; on the second, the break skips a
            // customer already written. Rows for A, A and B thus give three changes and two
            // customers.
            for (Tabella *t : {&d->ftw, &d->ema}) {
                if (t == &d->ema) {
                    if (ultimo == &c)
                        break;
                    ultimo = &c;
                    Barra()->progresso(++fatti, n_clienti);
                    t->AppendBlank();
                }
                t->ReplaceLong("MMCC", c.mmcc);
                t->ReplaceLong("SSSS", c.ssss);
                t->ReplaceString("RAG_SOC", c.rag_soc);
                t->ReplaceString("DE_AGG1", c.agg1);
                t->ReplaceString("DE_AGG2", c.agg2);
                for (int i = 0; i < 4; ++i)
                    t->ReplaceString(kScelta[i], c.email[i]);
                t->ReplaceString("GRUPPO", c.gruppo);
                if (t == &d->ema) {
                    QString sel;
                    // The first valid address wins: with a malformed EMAIL and a correct EMAILFT,
                    // the latter is selected.
                    for (const QString &e : c.email)
                        if (Controllo_email(e)) {
                            sel = e;
                            break;
                        }
                    // Must be fixed before the fallback below, which fills in the first non-empty
                    // address even though it is wrong, so that the user can see and correct it.
                    const bool valida = !sel.isEmpty();
                    for (const QString &e : c.email)
                        if (sel.isEmpty() && !e.isEmpty())
                            sel = e;
                    t->ReplaceString("RAGIONE", (c.rag_soc + u' ' + c.agg1).trimmed());
                    t->ReplaceString("EMAILSEL", sel);
                    // Customers with a valid address start out selected; the others are marked
                    // wrong and cannot be selected until the address is corrected.
                    t->ReplaceLogical("SELEZIONA", valida);
                    t->ReplaceLogical("INVIATA", false);
                    t->ReplaceLogical("ERRATA", !valida);
                }
                t->Commit();
            }
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL in fase 3.\nFine Lavoro.\n\n") +
                         QString::fromUtf8(e.what()));
        return false;
    }
    SB_INFO->setPanelText(0, QString());
    return true;
}

// Shows the work tables again after a build, a mass selection or a sending. Both must be open, and
// both grids return to their first row.
void TFM_SEARTEMAIL::Riattacca()
{
    d->ema.GoTop();
    d->ftw.GoTop();
    DBG_EMA->attachTable(&d->ema);
    DBG_LIS->attachTable(&d->ftw);
    DBG_LIS->setGrouping({DBG_LIS->columnByName(QStringLiteral("DBG_LISGRUPPO"))});
    DBG_EMA->goToRow(0);
    DBG_LIS->goToRow(0);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    DBG_EMA->setFocus();
}

// Returning true means the key has been dealt with and goes no further. Enter toggles the customer
// or opens the address menu, depending on the focused column.
bool TFM_SEARTEMAIL::Griglia_tasto(QKeyEvent *e)
{
    const int col = DBG_EMA->focusedColumn();
    const auto su = [this, col](const char *campo) {
        return col >= 0 && col == DBG_EMA->columnByName(QStringLiteral("DBG_EMA") + QString::fromLatin1(campo));
    };
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While an address is being typed, Enter belongs to the editor, which has to close and
        // have its text checked.
        if (DBG_EMA->editorOpen())
            return false;
        if (su("SELEZIONA"))
            DBG_EMADblClick();
        else if (su("EMAILSEL"))
            MENUEMAILPopup();
        return true;
    case Qt::Key_F4:
        Azzera_variabili();
        return true;
    case Qt::Key_F10:
    case Qt::Key_Insert:
        return true;
    case Qt::Key_Up:
        return DBG_EMA->rowCount() == 0;
    default:
        return false;
    }
}

// Answer 1 selects every customer not yet sent whose address is valid; any other answer deselects
// them.
void TFM_SEARTEMAIL::DBG_EMAColumnClick()
{
    if (!d->ema.IsOpen() || !Lista_in_vista())
        return;
    const bool segna = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Email "),
                                          {QStringLiteral("Seleziona tutti (se E-mail corretta)"),
                                           QStringLiteral("Diseleziona tutti")}) == 1;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // The loop below moves the current record through the whole table, so the grids are detached
    // meanwhile and Riattacca brings them back.
    DBG_EMA->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    Tabella &w = d->ema;
    int n = 0;
    for (w.GoTop(); !w.Eof(); w.Skip(1)) {
        Barra()->progresso(++n, int(w.RecCount()));
        if (w.GetLogical("INVIATA"))
            continue;
        w.ReplaceLogical("SELEZIONA", segna && !w.GetLogical("ERRATA"));
        w.Commit();
    }
    Riattacca();
}

// Reached by double click and by Enter. Only switching on is refused for a wrong address;
// switching off is still possible. Sent customers do not change.
void TFM_SEARTEMAIL::DBG_EMADblClick()
{
    const uint32_t rec = DBG_EMA->currentRecNo();
    if (rec == 0 || !d->ema.IsOpen())
        return;
    Tabella &w = d->ema;
    w.Go(rec);
    if (w.GetLogical("INVIATA"))
        return;
    if (!w.GetLogical("SELEZIONA") && w.GetLogical("ERRATA")) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare il Cliente."));
        return;
    }
    w.ReplaceLogical("SELEZIONA", !w.GetLogical("SELEZIONA"));
    w.Commit();
    // Noted before the reload so that the user stays on the same cell.
    const int riga = DBG_EMA->currentIndex().row(), colonna = DBG_EMA->focusedColumn();
    DBG_EMA->reload();
    DBG_EMA->goToRow(riga, colonna);
}

// The one place where an address is changed by hand or from the menu. It keeps the three fields in
// step: a valid address clears ERRATA and selects the customer at once, an invalid one is stored
// but marked and deselected. Only the work table is written, not CLIENTI. False means nothing was
// changed.
bool TFM_SEARTEMAIL::Imposta_indirizzo(uint32_t rec, const QString &indirizzo)
{
    Tabella &w = d->ema;
    if (!w.IsOpen() || rec == 0)
        return false;
    w.Go(rec);
    if (w.GetLogical("INVIATA"))
        return false;
    const bool valida = Controllo_email(indirizzo);
    w.ReplaceString("EMAILSEL", indirizzo);
    w.ReplaceLogical("ERRATA", !valida);
    w.ReplaceLogical("SELEZIONA", valida);
    w.Commit();
    return true;
}

// Fills the menu from the current customer's record and hides the entries without an address. It
// opens below the focused cell, so it works the same from the keyboard and from the mouse.
void TFM_SEARTEMAIL::MENUEMAILPopup()
{
    const uint32_t rec = DBG_EMA->currentRecNo();
    if (rec == 0 || !d->ema.IsOpen() || DBG_EMA->editorOpen())
        return;
    d->ema.Go(rec);
    QAction *primo = nullptr;
    const QList<QAction *> voci = MENUEMAIL->actions();
    for (int i = 0; i < 4; ++i) {
        const QString e = d->ema.GetTrimString(kMenu[i]);
        voci.at(i)->setVisible(!e.isEmpty());
        voci.at(i)->setText(e);
        if (!e.isEmpty() && !primo)
            primo = voci.at(i);
    }
    const QRect cella = DBG_EMA->visualRect(DBG_EMA->currentIndex());
    MENUEMAIL->popup(DBG_EMA->viewport()->mapToGlobal(cella.bottomLeft()));
    // popup returns at once with the menu showing, so the first usable entry can be highlighted
    // afterwards.
    if (primo)
        MENUEMAIL->setActiveAction(primo);
}

// Entries count from 1 and kMenu from 0, so entry 3 reads EMAILFT. The address is taken from the
// table again, not from the text of the menu.
void TFM_SEARTEMAIL::EMAIL_MENUClick(int voce)
{
    const uint32_t rec = DBG_EMA->currentRecNo();
    if (voce < 1 || voce > 4 || rec == 0 || !d->ema.IsOpen())
        return;
    d->ema.Go(rec);
    if (!Imposta_indirizzo(rec, d->ema.GetTrimString(kMenu[voce - 1])))
        return;
    const int riga = DBG_EMA->currentIndex().row(), colonna = DBG_EMA->focusedColumn();
    DBG_EMA->reload();
    DBG_EMA->goToRow(riga, colonna);
}

// Without a list ready, or while a sending is under way, the flag is false and the click has no
// effect.
void TFM_SEARTEMAIL::TB_EMAILClick()
{
    if (d->lista)
        Esegui(1);
}

// Records the sent flag within a registration: it must be started first, and the record announced
// with Prima_di_modificare before it is changed. The mail has already gone out at this point, so a
// false result makes Invio stop rather than carry on without marks.
bool TFM_SEARTEMAIL::Segna_inviata(uint32_t rec)
{
    Tabella &w = d->ema;
    w.Go(rec);
    Registrazione r;
    if (!r.Inizia(QStringLiteral("Invio email a ") + w.GetTrimString("RAGIONE"), Sessione_corrente().Area_1))
        return false;
    // Positions the table again, so the write does not depend on where it stands after the
    // registration has begun.
    w.Go(rec);
    r.Prima_di_modificare(w);
    w.ReplaceLogical("INVIATA", true);
    w.ReplaceLogical("SELEZIONA", false);
    w.Commit();
    return r.Termina();
}

// Sends in stages: check every selected row, ask for confirmation, load the letter and the mail
// settings, then mail customer by customer. Until the last stage nothing has been sent, so each
// early exit just returns to the list.
void TFM_SEARTEMAIL::Invio()
{
    Tabella &w = d->ema, &f = d->ftw;
    if (!w.IsOpen() || !f.IsOpen())
        return;
    // Hiding the button and clearing the flag together prevent a second start while this one runs.
    Mostra_pulsante(TB_EMAIL, false);
    d->lista = false;
    if (DBG_EMA->editorOpen())
        DBG_EMA->cancelEditor();
    DBG_EMA->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    // Every exit from here on has to call this, otherwise the grids stay detached and the send
    // button hidden.
    const auto fine_run = [this] {
        ProgressBar->setValue(0);
        Mostra_pulsante(TB_EMAIL, true);
        d->lista = true;
        Riattacca();
    };
    const auto da_inviare = [&w] {
        return w.GetLogical("SELEZIONA") && !w.GetLogical("INVIATA") && !w.GetLogical("ERRATA");
    };
    Operazione_lunga op(Barra(), QStringLiteral(" Email "));
    op.domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
    op.mostra(QStringLiteral(" Verifica dati in corso."), 0);
    op.mostra(QStringLiteral(" Attendere ..."), 1);
    int quanti = 0, letti = 0;
    // A first pass over the whole table, so that one wrong address stops everything before any
    // mail leaves, not halfway through.
    for (w.GoTop(); !w.Eof(); w.Skip(1)) {
        op.progresso(++letti, int(w.RecCount()));
        if (!da_inviare())
            continue;
        const QString e = w.GetTrimString("EMAILSEL");
        if (e.isEmpty() || !Controllo_email(e)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCliente : ") + w.GetTrimString("RAGIONE") +
                             QStringLiteral("\n\nEmail non specificata o errata. Impossibile proseguire."));
            fine_run();
            return;
        }
        ++quanti;
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (quanti == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Clienti non selezionati. Impossibile proseguire."));
        fine_run();
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE ! \n\nInvio Email. Confermi ?"), QStringLiteral(" Email "), 292) !=
        Si) {
        fine_run();
        return;
    }
    op.mostra(QStringLiteral(" Verifica impostazione Email in corso. Attendere ..."), 0);
    Lettera_html l;
    if (!Carica_lettera_html(Sessione_corrente().Area_modelli, kModello, {}, l)) {
        if (l.file.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file \"Lettera Clienti per Codici EAN.htm\" per la "
                                            "preparazione del messaggio\nè inesistente. Conttatare l'assistenza.\n\n"
                                            "Impossibile inviare email."));
        fine_run();
        return;
    }
    if (!Modello_ean_valido(l.html)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello : Lettera Clienti per Codici EAN.htm\n\nLe variabili "
                                        "di controllo per la specifica dei codici EAN non sono presenti nel "
                                        "modello.\n\nConttatare l'assistenza.\n\nImpossibile inviare email."));
        fine_run();
        return;
    }
    const Impostazioni_posta a = Leggi_impostazioni_posta(false);
    // Two kinds of setup are accepted: a session name, or a server together with address and
    // sender name. Blank text counts as not set.
    const bool outlook = !a.Sessione.trimmed().isEmpty();
    const bool smtp = !a.Server.trimmed().isEmpty() && !a.Email.trimmed().isEmpty() && !a.Nome.trimmed().isEmpty();
    if (!smtp && !outlook) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati setup Email incompleti"));
        fine_run();
        return;
    }
    // No mail program is driven here: its account sends through the
    // account's own server, or shows each mail for the user.
    const bool bozza = outlook && a.Tipo_invio == 1;
    if (outlook && !bozza && a.Server.trimmed().isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\nImpossibile inviare documenti."));
        fine_run();
        return;
    }
    // Mails that are only shown to the user need no server, so the server check applies to direct
    // sending alone.
    if (!bozza) {
        const QString errore = Verifica_server_posta(a, QStringLiteral("Email"));
        if (!errore.isEmpty()) {
            Mostra_messaggio(errore);
            fine_run();
            return;
        }
    }
    d->ditta.Refresh();
    d->ditta.GoTop();
    const auto di = [this](const char *c) { return d->ditta.Eof() ? QString() : d->ditta.GetTrimString(c); };
    const Ditta_lettera ditta{di("DI_RAGIONE"), di("DI_INDIRIZ"), di("DI_CAPCITT"), di("DI_PARTITA"), di("DI_CODFISC")};
    op.mostra(QStringLiteral(" Invio Email in corso. Attendere ..."), 0);
    op.mostra(QString(), 1);
    bool interrotto = false, fine = false;
    for (w.GoTop(); !w.Eof() && !fine; w.Skip(1)) {
        if (op.abbandonato())
            break;
        if (!da_inviare())
            continue;
        const uint32_t rec = w.RecNo();
        const int mmcc = w.GetInteger("MMCC"), ssss = w.GetInteger("SSSS");
        std::vector<Codice_ean_variato> righe;
        // Collects this customer's changes by comparing both parts of the account. Note the order
        // of the values passed on: the new EAN code comes before the old one.
        for (f.GoTop(); !f.Eof(); f.Skip(1))
            if (f.GetInteger("MMCC") == mmcc && f.GetInteger("SSSS") == ssss)
                righe.push_back({f.GetTrimString("CODICE"), f.GetTrimString("DESCART"), f.GetTrimString("EANNEW"),
                                 f.GetTrimString("EANOLD"), f.GetDate("DATA")});
        const Destinatario_lettera dest{
            w.GetTrimString("RAG_SOC"), {w.GetTrimString("DE_AGG1"), w.GetTrimString("DE_AGG2")}, QString()};
        net::Messaggio_posta m;
        m.html = Corpo_lettera_ean(l.html, dest, righe, ditta);
        // Without a letter body the customer is passed over and stays selected and unsent.
        if (m.html.isEmpty())
            continue;
        m.mittente = a.Email.trimmed();
        m.nome_mittente = a.Nome.trimmed();
        m.destinatari = {w.GetTrimString("EMAILSEL")};
        m.oggetto = ED_OGGETTO->text().trimmed();
        if (CB_CONFERMA->currentIndex() == 1)
            m.ricevuta = m.mittente;
        m.immagini = l.immagini;
        op.mostra(u' ' + w.GetTrimString("RAGIONE"), 1);
        bool ok = false;
        // Repeats until the mail is sent, the user gives up on this customer, or the whole sending
        // ends. A mail shown for the user counts as sent as soon as composeMail returns true.
        while (!ok && !fine) {
            if (bozza)
                ok = ui::desktop().composeMail(m.destinatari.join(u','), m.oggetto, m.html, {});
            else {
                Invio_posta invio;
                invio.tentativi = 7;
                invio.pausa_ms = Pausa_tentativi_ms;
                op.domanda(QStringLiteral("Invio Email. Si vuole abbandonare ?"));
                // Once the user has agreed to abandon, interrotto stays true and the question is
                // not asked again. The captured variables are local, but they outlive the
                // Invia_posta call that uses this function.
                invio.abbandona = [&] {
                    if (!interrotto && Barra()->abbandonato())
                        interrotto = true;
                    return interrotto;
                };
                // Each failed try tells its error.
                invio.tentativo_fallito = [&interrotto](const QString &errore) {
                    if (!interrotto && !errore.isEmpty())
                        Mostra_messaggio(QStringLiteral("2 Errore : ") + errore);
                };
                QString errore;
                const net::SmtpResult esito = Invia_posta(a, m, invio, errore);
                ok = esito == net::SmtpResult::Ok;
                interrotto = interrotto || esito == net::SmtpResult::Interrupted;
                op.domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
            }
            if (ok || interrotto) {
                fine = interrotto;
                break;
            }
            // Answer 1 matches neither branch below, so the loop tries again. Answer 2 leaves this
            // customer selected and unsent for a later run, and answer 3 ends the sending.
            const int b = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCliente ") + w.GetTrimString("RAG_SOC") +
                                                 QStringLiteral("\n\nErrore nell'invio dell'email.\n\nCosa fare ?"),
                                             QStringLiteral(" Invio Email "),
                                             {QStringLiteral("Riprova"), QStringLiteral("Passa al cliente successivo"),
                                              QStringLiteral("Abbandona l'invio delle Email")});
            if (b == 3)
                fine = true;
            else if (b == 2)
                break;
        }
        // Marked right after each success, so customers already mailed are skipped if the sending
        // is stopped and started again.
        if (ok && !interrotto && !Segna_inviata(rec))
            fine = true;
        // Returns to this customer so that the Skip of the loop goes on to the next one from here.
        w.Go(rec);
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione terminata."));
    fine_run();
}

} // namespace vorn
