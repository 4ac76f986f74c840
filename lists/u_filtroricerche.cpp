/*
 * Builds an SQL condition as plain text in MEMO_FILTRO, piece by piece: a field, an operator, a
 * value, a connector. Scegli_campo shows the value box that suits the field's type,
 * Scegli_operatore and Inserisci_valore append to the text, and each step passes the focus on to
 * the next list or box. Applica_condizione has the engine check the text, keeps it in
 * Condizione_where and turns to the order panel, where Cambia_posizione ranks columns and Conferma
 * writes the result to Memo_ritorno. Tabella_lista must be set and Prepara must return true before
 * the steps run, since they read that table's fields.
 */
#include "lists/u_filtroricerche.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/codepage.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

namespace {

// The first two characters of an entry are the operator itself: Scegli_operatore cuts them off and
// trims them, so ">  Maggiore" gives ">" and ">= Maggiore o Uguale" gives ">=". A new entry has to
// keep this layout, with the words starting at the fourth character.
const QStringList kOperatoriNumero = {
    QStringLiteral(">  Maggiore"),          QStringLiteral("<  Minore"),          QStringLiteral("=  Uguale"),
    QStringLiteral(">= Maggiore o Uguale"), QStringLiteral("<= Minore o Uguale"), QStringLiteral("<> Diverso"),
};
// These texts go into the condition as they stand. The degree sign marks the place of the
// argument, which the next character field or function chosen takes over.
const QStringList kFunzioni = {
    QStringLiteral("("),
    QStringLiteral(")"),
    QStringLiteral("LEFT(°,fino a)"),
    QStringLiteral("RIGHT(°,fino a)"),
    QStringLiteral("SUBSTRING(°,da,a)"),
    QStringLiteral("UPPER(°)"),
    QStringLiteral("LOWER(°)"),
    QStringLiteral("TRIM(°)"),
};
// The same degree sign as in kFunzioni; the two must stay equal, or the argument would be appended
// after the function and not put inside it.
const QChar kSegnaposto(0x00B0);

// DESC is a reserved word in SQL (descending order), so a field with that name has to stand in
// square brackets. Other names pass unchanged.
QString Nome_sql(const QString &campo)
{
    return campo.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("[DESC]") : campo;
}

QListWidget *Lista(QWidget *parent, const char *nome)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

// Both tables live as long as the dialog: tabm1 holds the captions that Prepara looks up, and
// tabm2 is handed to Apri_archivi as its catalogue.
struct TFM_FILTRORICERCHE::Stato
{
    Tabella tabm1{QStringLiteral("TABM1")};
    Tabella tabm2{QStringLiteral("TABM2")};
    QStackedLayout *pannelli = nullptr;
};

TFM_FILTRORICERCHE::TFM_FILTRORICERCHE(QWidget *owner) : QDialog(owner), m(new Stato)
{
    setObjectName(QStringLiteral("TFM_FILTRORICERCHE"));
    setWindowTitle(QStringLiteral(" Filtro Manuale"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    // Condition panel.
    PN_CONDIZIONE = new QWidget(this);
    PN_CONDIZIONE->setObjectName(QStringLiteral("PN_CONDIZIONE"));
    auto *barra = new QHBoxLayout;
    // The buttons take no focus, so a click on one leaves the focus in the current box and does
    // not set off the date check that eventFilter makes on FocusOut.
    auto bottone = [](QWidget *parent, const char *nome, const char *testo) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), parent, QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    ui::ToolButton *esci = bottone(PN_CONDIZIONE, "TB_ESC", " Uscita");
    ui::ToolButton *applica = bottone(PN_CONDIZIONE, "TB_APPLICA", " Applica il Filtro");
    ui::ToolButton *pulisci = bottone(PN_CONDIZIONE, "TB_PULISCI", " Pulisce ili Filtro");
    barra->addWidget(esci);
    barra->addWidget(applica);
    barra->addWidget(pulisci);
    barra->addStretch();
    QObject::connect(esci, &QToolButton::clicked, this, [this] { reject(); });
    QObject::connect(applica, &QToolButton::clicked, this, [this] { Applica_condizione(); });
    QObject::connect(pulisci, &QToolButton::clicked, this, [this] { Pulisci(); });

    MEMO_FILTRO = new QPlainTextEdit(PN_CONDIZIONE);
    MEMO_FILTRO->setObjectName(QStringLiteral("MEMO_FILTRO"));
    LBOX_DATI = Lista(PN_CONDIZIONE, "LBOX_DATI");
    LBOX_CAMPI = Lista(PN_CONDIZIONE, "LBOX_CAMPI");
    // Kept hidden and out of the layout: it carries the real field names, row for row beside the
    // captions of LBOX_DATI, and Scegli_campo reads it with the row number of the visible list.
    LBOX_CAMPI->hide();
    LBOX_FILTRI = Lista(PN_CONDIZIONE, "LBOX_FILTRI");
    LBOX_ALTRO = Lista(PN_CONDIZIONE, "LBOX_ALTRO");
    LBOX_ALTRO->addItems(kFunzioni);
    LBOX_AGGUINGE = Lista(PN_CONDIZIONE, "LBOX_AGGUINGE");
    LBOX_AGGUINGE->addItems({QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT")});

    auto *testo = new QLineEdit(PN_CONDIZIONE);
    testo->setObjectName(QStringLiteral("ED_DATO"));
    // The member is a plain QWidget pointer, but the object is a QLineEdit; the static casts in
    // Scegli_campo, Inserisci_valore and elsewhere rely on that.
    ED_DATO = testo;
    AE_DATOINT = new ui::AlignEdit(PN_CONDIZIONE, QStringLiteral("AE_DATOINT"));
    AE_DATOVAL = new ui::AlignEdit(PN_CONDIZIONE, QStringLiteral("AE_DATOVAL"));
    ME_DATO = new ui::DateEdit(PN_CONDIZIONE, QStringLiteral("ME_DATO"));

    auto colonna = [](const char *titolo, QWidget *w) {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(QString::fromUtf8(titolo)));
        v->addWidget(w);
        return v;
    };
    auto *liste = new QHBoxLayout;
    liste->addLayout(colonna("campo dati", LBOX_DATI), 3);
    liste->addLayout(colonna("operatore", LBOX_FILTRI), 2);
    liste->addLayout(colonna("funzioni", LBOX_ALTRO), 2);
    liste->addLayout(colonna("altra condizione", LBOX_AGGUINGE), 1);
    auto *valori = new QHBoxLayout;
    valori->addWidget(new QLabel(QStringLiteral("valore da comparare")));
    for (QWidget *w : {ED_DATO, static_cast<QWidget *>(AE_DATOINT), static_cast<QWidget *>(AE_DATOVAL),
                       static_cast<QWidget *>(ME_DATO)})
        valori->addWidget(w, 1);
    auto *vc = new QVBoxLayout(PN_CONDIZIONE);
    vc->addLayout(barra);
    vc->addWidget(MEMO_FILTRO, 1);
    vc->addLayout(liste, 2);
    vc->addLayout(valori);

    // Order panel.
    PN_ORDINE = new QWidget(this);
    PN_ORDINE->setObjectName(QStringLiteral("PN_ORDINE"));
    auto *barra2 = new QHBoxLayout;
    ui::ToolButton *esci2 = bottone(PN_ORDINE, "TB_ESCORD", " Uscita");
    ui::ToolButton *conferma = bottone(PN_ORDINE, "TB_CONFERMA", " Applica il Filtro");
    barra2->addWidget(esci2);
    barra2->addWidget(conferma);
    barra2->addStretch();
    QObject::connect(esci2, &QToolButton::clicked, this, [this] { reject(); });
    QObject::connect(conferma, &QToolButton::clicked, this, [this] { Conferma(); });
    dxTL_ORDINE = new QTreeWidget(PN_ORDINE);
    dxTL_ORDINE->setObjectName(QStringLiteral("dxTL_ORDINE"));
    dxTL_ORDINE->setColumnCount(3);
    dxTL_ORDINE->setHeaderLabels({QStringLiteral("Ordine"), QStringLiteral("Campo"), QString()});
    // The hidden column holds the sort expression that Conferma puts after ORDER BY; the user sees
    // the rank and the caption.
    dxTL_ORDINE->setColumnHidden(2, true);
    dxTL_ORDINE->setRootIsDecorated(false);
    auto *vo = new QVBoxLayout(PN_ORDINE);
    vo->addLayout(barra2);
    vo->addWidget(new QLabel(QStringLiteral("Selezionare l'ordine di visualizzazione per")));
    vo->addWidget(dxTL_ORDINE, 1);

    SB_INFO = new ui::StatusBar(this);
    auto *pagine = new QWidget(this);
    m->pannelli = new QStackedLayout(pagine);
    m->pannelli->addWidget(PN_CONDIZIONE);
    m->pannelli->addWidget(PN_ORDINE);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(pagine, 1);
    v->addWidget(SB_INFO);

    // A double click runs the same step as Enter in eventFilter, so a change to a step method
    // reaches both ways in. The order tree is the exception: its rows react to the double click
    // alone.
    QObject::connect(LBOX_DATI, &QListWidget::itemDoubleClicked, this, [this] { Scegli_campo(); });
    QObject::connect(LBOX_FILTRI, &QListWidget::itemDoubleClicked, this, [this] { Scegli_operatore(); });
    QObject::connect(LBOX_ALTRO, &QListWidget::itemDoubleClicked, this, [this] { Scegli_funzione(); });
    QObject::connect(LBOX_AGGUINGE, &QListWidget::itemDoubleClicked, this, [this] { Scegli_connettore(); });
    QObject::connect(dxTL_ORDINE, &QTreeWidget::itemDoubleClicked, this,
                     [this](QTreeWidgetItem *i) { Cambia_posizione(dxTL_ORDINE->indexOfTopLevelItem(i)); });
    // MEMO_FILTRO is left out, so Enter there still breaks the line and the condition can be typed
    // freely.
    for (QWidget *w :
         {static_cast<QWidget *>(LBOX_DATI), static_cast<QWidget *>(LBOX_FILTRI), static_cast<QWidget *>(LBOX_ALTRO),
          static_cast<QWidget *>(LBOX_AGGUINGE), ED_DATO, static_cast<QWidget *>(AE_DATOINT),
          static_cast<QWidget *>(AE_DATOVAL), static_cast<QWidget *>(ME_DATO), static_cast<QWidget *>(dxTL_ORDINE)})
        w->installEventFilter(this);
    // A fixed border: the window hint alone keeps the size only on Windows.
    setFixedSize(QSize(760, 520).expandedTo(minimumSizeHint()));
    ui::centreOnMainWindow(this);
}

// Defined here because Stato is complete only in this file, and the unique_ptr needs the full type
// to delete it.
TFM_FILTRORICERCHE::~TFM_FILTRORICERCHE()
{
    m->tabm1.Close();
    m->tabm2.Close();
}

// Giving the tree as parent appends the row to it and hands it over. The empty first column means
// "not in the sort order"; Cambia_posizione reads it as 0.
void TFM_FILTRORICERCHE::Aggiungi_ordine(const QString &campo, const QString &espressione)
{
    auto *i = new QTreeWidgetItem(dxTL_ORDINE);
    i->setText(0, QString());
    i->setText(1, campo);
    i->setText(2, espressione);
}

// Fills the two field lists in step and resets the condition panel. Text already in MEMO_FILTRO
// and ranks in the order tree stay as they are. On a table error it tells the user and returns
// false, with the lists possibly half filled, so the caller must not go on to show the dialog.
bool TFM_FILTRORICERCHE::Prepara()
{
    if (!Tabella_lista || !Tabella_lista->IsOpen())
        return false;
    if (!Apri_archivi(false, {&m->tabm1}, {}, m->tabm2, true))
        return false;
    ui::BusyCursor attesa;
    SB_INFO->setSimpleText(QStringLiteral(" Creazione dati in corso ..."));
    m->pannelli->setCurrentWidget(PN_CONDIZIONE);
    LBOX_FILTRI->clear();
    LBOX_DATI->clear();
    LBOX_CAMPI->clear();
    // TABM1 is searched by the file name without folder or extension, in capitals: a file
    // "clienti" is looked up as CLIENTI.
    const QString nome = QString::fromStdString(Tabella_lista->FilePath().stem().string()).toUpper();
    bool trovato = false;
    try {
        // The loop stops on the matching record and leaves tabm1 there, because the captions below
        // are read from that current record.
        for (m->tabm1.GoTop(); !m->tabm1.Eof(); m->tabm1.Skip(1))
            if (m->tabm1.GetTrimString("NOME").toUpper() == nome) {
                trovato = true;
                break;
            }
        // Field n takes its caption from column DESCn, so the third field reads DESC3. If the
        // table has no record in TABM1, the column does not exist or the caption is blank, the
        // field name is shown instead. Both lists get one row per pass, which keeps their row
        // numbers equal.
        for (int n = 1; n <= Tabella_lista->FieldCount(); ++n) {
            const QString campo = Tabella_lista->FieldName(n);
            const std::string desc = "DESC" + std::to_string(n);
            QString testo = trovato && m->tabm1.FieldNum(desc) ? m->tabm1.GetTrimString(desc) : QString();
            LBOX_DATI->addItem(testo.isEmpty() ? campo : testo);
            LBOX_CAMPI->addItem(campo);
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore sulla tabella TABM1 :\n\n") +
                         QString::fromStdString(e.what()));
        return false;
    }
    Nascondi_valori();
    Condizione_where.clear();
    SB_INFO->setSimpleText(QString());
    Torna_ai_campi();
    return true;
}

// Appends at the end whatever the cursor position in the memo, because the whole text is set anew.
// This also drops the memo's undo history.
void TFM_FILTRORICERCHE::Aggiungi(const QString &testo)
{
    MEMO_FILTRO->setPlainText(MEMO_FILTRO->toPlainText() + testo);
}

// Scegli_campo calls this before it shows a box, so at most one value box is on view at a time and
// Valore_visibile has a single answer.
void TFM_FILTRORICERCHE::Nascondi_valori()
{
    for (QWidget *w : {ED_DATO, static_cast<QWidget *>(AE_DATOINT), static_cast<QWidget *>(AE_DATOVAL),
                       static_cast<QWidget *>(ME_DATO)})
        w->hide();
}

// Tests isHidden and not isVisible: a box counts as shown even while the dialog itself is not yet
// on screen, because only an explicit hide() excludes it.
QWidget *TFM_FILTRORICERCHE::Valore_visibile() const
{
    for (QWidget *w : {static_cast<QWidget *>(AE_DATOINT), static_cast<QWidget *>(AE_DATOVAL), ED_DATO,
                       static_cast<QWidget *>(ME_DATO)})
        if (!w->isHidden())
            return w;
    return nullptr;
}

void TFM_FILTRORICERCHE::Torna_ai_campi()
{
    if (LBOX_DATI->count() > 0)
        LBOX_DATI->setCurrentRow(0);
    LBOX_DATI->setFocus(Qt::OtherFocusReason);
}

// Writes the chosen field into the condition, then offers the operators and the value box for its
// type. Old operators and boxes are cleared first, so a field of a type not handled below adds
// nothing and leaves no operator to choose.
void TFM_FILTRORICERCHE::Scegli_campo()
{
    const int riga = LBOX_DATI->currentRow();
    if (riga < 0 || riga >= LBOX_CAMPI->count())
        return;
    LBOX_FILTRI->clear();
    Nascondi_valori();
    const QString campo = LBOX_CAMPI->item(riga)->text();
    const int n = Tabella_lista->FieldNum(toOem(campo));
    if (n == 0)
        return;
    const char tipo = Tabella_lista->FieldType(n);
    const int larghezza = Tabella_lista->FieldWidth(n);
    const int decimali = Tabella_lista->FieldDecimals(n);
    const QString nome = Nome_sql(campo);
    switch (tipo) {
    case 'N': {
        Aggiungi(nome);
        // A field without decimals gets the integer box, any other the decimal one: with 2
        // decimals it is AE_DATOVAL, set to 2 places, which Inserisci_valore later uses for
        // rounding.
        ui::AlignEdit *box = decimali == 0 ? AE_DATOINT : AE_DATOVAL;
        box->setMaxLength(larghezza);
        box->setNumDec(decimali);
        box->clear();
        box->show();
        LBOX_FILTRI->addItems(kOperatoriNumero);
        break;
    }
    case 'C': {
        QString testo = MEMO_FILTRO->toPlainText();
        // A character field fills the first open placeholder, if there is one: after "UPPER(°)",
        // choosing RAGSOC gives "UPPER(RAGSOC)". Numeric and date fields are appended at the end.
        if (const int at = testo.indexOf(kSegnaposto); at >= 0)
            MEMO_FILTRO->setPlainText(testo.replace(at, 1, nome));
        else
            Aggiungi(nome);
        auto *box = static_cast<QLineEdit *>(ED_DATO);
        // The width set here has a second use: Inserisci_valore reads maxLength back to write an
        // empty value as that many blanks.
        box->setMaxLength(larghezza);
        box->clear();
        box->show();
        LBOX_FILTRI->addItems(kOperatoriNumero);
        LBOX_FILTRI->addItem(QStringLiteral("LK Compreso in"));
        break;
    }
    case 'D':
        Aggiungi(nome);
        ME_DATO->setDateText(ui::DateEdit::kEmpty);
        ME_DATO->show();
        LBOX_FILTRI->addItems(kOperatoriNumero);
        LBOX_FILTRI->addItem(QStringLiteral("N  Nulla"));
        LBOX_FILTRI->addItem(QStringLiteral("D  Diverso da Nulla"));
        break;
    default:
        return;
    }
    LBOX_FILTRI->setCurrentRow(0);
    LBOX_FILTRI->setFocus(Qt::OtherFocusReason);
}

// Appends the operator and moves the focus to the visible value box. IS NULL and IS NOT NULL are
// complete without a value, so they lead back to the field list, as LIKE does too.
void TFM_FILTRORICERCHE::Scegli_operatore()
{
    QListWidgetItem *i = LBOX_FILTRI->currentItem();
    if (!i)
        return;
    // Three entries are codes and not SQL: "N", "D" and "LK" are turned into text below. The
    // others go into the condition as cut, so "<> Diverso" adds "<>".
    const QString op = i->text().left(2).trimmed();
    LBOX_FILTRI->clearSelection();
    if (op == QLatin1String("N") || op == QLatin1String("D") || op == QLatin1String("LK")) {
        Aggiungi(op == QLatin1String("N")   ? QStringLiteral(" IS NULL")
                 : op == QLatin1String("D") ? QStringLiteral(" IS NOT NULL")
                                            : QStringLiteral(" LIKE "));
        Torna_ai_campi();
        return;
    }
    Aggiungi(op);
    if (QWidget *box = Valore_visibile())
        box->setFocus(Qt::OtherFocusReason);
}

// Turns the content of one value box into an SQL literal and appends it. False means nothing was
// added and the box keeps its content: a missing or invalid date, or a widget that is not a value
// box.
bool TFM_FILTRORICERCHE::Inserisci_valore(QWidget *box)
{
    QString valore;
    if (box == AE_DATOINT) {
        valore = QString::number(Stringa_in_intero(AE_DATOINT->text().trimmed()));
    } else if (box == AE_DATOVAL) {
        QString t = AE_DATOVAL->text().trimmed();
        // From Italian to SQL notation: the thousands points go first, then the comma becomes the
        // decimal point, so "1.234,50" becomes "1234.50". In the opposite order the new decimal
        // point would be removed as well. Text that is no number counts as 0.
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double x = t.toDouble(&ok);
        valore = Arrotonda_testo(AE_DATOVAL->numDec(), ok ? x : 0.0).replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (box == ED_DATO) {
        // An empty box means a blank field, so for a width of 30 the value is SPACE(30). Otherwise
        // the text is quoted: L'Aquila becomes 'L''Aquila'.
        auto *e = static_cast<QLineEdit *>(ED_DATO);
        const QString t = e->text().trimmed();
        // A literal with its quotes doubled: the value cannot end it.
        valore = t.isEmpty() ? QStringLiteral("SPACE(") + QString::number(e->maxLength()) + QStringLiteral(")")
                             : QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                   QLatin1Char('\'');
    } else if (box == ME_DATO) {
        const QString t = ME_DATO->dateText();
        if (t.trimmed().isEmpty() || t == ui::DateEdit::kEmpty) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Specificare una data"));
            return false;
        }
        const QString data = Completa_data(t);
        if (!Controllo_data(data, false, true)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + t + QStringLiteral(" non è una data valida"));
            return false;
        }
        valore = QLatin1Char('\'') + data + QLatin1Char('\'');
    } else {
        return false;
    }
    Aggiungi(valore);
    static_cast<QLineEdit *>(ED_DATO)->clear();
    AE_DATOINT->clear();
    AE_DATOVAL->clear();
    // The date is emptied before the focus moves on, so the FocusOut check in eventFilter finds
    // nothing to examine.
    ME_DATO->setDateText(ui::DateEdit::kEmpty);
    Nascondi_valori();
    LBOX_AGGUINGE->setCurrentRow(0);
    LBOX_AGGUINGE->setFocus(Qt::OtherFocusReason);
    return true;
}

// Functions can be nested, since each takes the place of the first open placeholder: "TRIM(°)"
// followed by UPPER gives "TRIM(UPPER(°))", and the field chosen next lands in the innermost
// brackets.
void TFM_FILTRORICERCHE::Scegli_funzione()
{
    QListWidgetItem *i = LBOX_ALTRO->currentItem();
    if (!i)
        return;
    const QString f = i->text();
    QString testo = MEMO_FILTRO->toPlainText();
    if (const int at = testo.indexOf(kSegnaposto); at >= 0)
        MEMO_FILTRO->setPlainText(testo.replace(at, 1, f));
    else
        Aggiungi(f);
    LBOX_ALTRO->clearSelection();
    Torna_ai_campi();
}

void TFM_FILTRORICERCHE::Scegli_connettore()
{
    QListWidgetItem *i = LBOX_AGGUINGE->currentItem();
    if (!i)
        return;
    // The blanks on both sides are needed because fields, operators and values are appended
    // without any: "QTA>5" and AND give "QTA>5 AND ".
    Aggiungi(QLatin1Char(' ') + i->text() + QLatin1Char(' '));
    LBOX_AGGUINGE->clearSelection();
    Torna_ai_campi();
}

void TFM_FILTRORICERCHE::Pulisci()
{
    MEMO_FILTRO->clear();
    LBOX_FILTRI->clear();
    SB_INFO->setSimpleText(QString());
    Nascondi_valori();
    LBOX_DATI->setFocus(Qt::OtherFocusReason);
}

// Puts the condition into a trial SELECT on the list's table and has it prepared; no rows are
// fetched here. On success the order panel opens. An empty or refused condition gives a message
// and leaves the user on the condition panel, with the text kept for correction.
bool TFM_FILTRORICERCHE::Applica_condizione()
{
    const QString condizione = MEMO_FILTRO->toPlainText().trimmed();
    if (condizione.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nessun filtro impostato."));
        LBOX_DATI->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const std::filesystem::path file = Tabella_lista->FilePath();
    // The table is named by folder and upper-case file name in square brackets, which lets the
    // path contain blanks and slashes.
    const QStringList righe = {QStringLiteral("SELECT ROWID "),
                               QStringLiteral("FROM [") + QString::fromStdString(file.parent_path().string()) +
                                   QLatin1Char('/') + QString::fromStdString(file.stem().string()).toUpper() +
                                   QStringLiteral("] "),
                               QStringLiteral("WHERE ") + condizione + QLatin1Char(' ')};
    SqlConnection c;
    c.setConnectPath((Sessione_corrente().Area_1.isEmpty() ? QString::fromStdString(file.parent_path().string())
                                                           : Sessione_corrente().Area_1)
                         .toStdString());
    c.setReadOnly(true);
    c.setFreeSqlGuard(true);
    bool ok = false;
    {
        // The inner block ends the busy cursor before any message appears. The status bar is
        // repainted at once because connect and prepare hold up the event loop.
        ui::BusyCursor attesa;
        SB_INFO->setSimpleText(QStringLiteral(" Verifica filtro in corso ..."));
        SB_INFO->repaintNow();
        ok = c.connect() && c.prepare(std::vector<QString>(righe.begin(), righe.end()));
        c.disconnect();
    }
    SB_INFO->setSimpleText(QString());
    if (!ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il Filtro è errato."));
        LBOX_DATI->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m->pannelli->setCurrentWidget(PN_ORDINE);
    // The brackets keep an OR together: without them, in "A=1 OR B=2" followed by a further AND,
    // the AND would bind to B=2 alone.
    Condizione_where = QStringLiteral("WHERE (") + condizione + QStringLiteral(") ");
    dxTL_ORDINE->setFocus(Qt::OtherFocusReason);
    if (dxTL_ORDINE->topLevelItemCount() > 0)
        dxTL_ORDINE->setCurrentItem(dxTL_ORDINE->topLevelItem(0));
    return true;
}

// Switches a row in or out of the sort order, keeping the ranks at 1, 2, 3 without gaps. With A=1,
// B=2, C=3, a double click on A clears it and moves B to 1 and C to 2; another one brings A back
// as 3.
void TFM_FILTRORICERCHE::Cambia_posizione(int riga)
{
    if (riga < 0 || riga >= dxTL_ORDINE->topLevelItemCount())
        return;
    QTreeWidgetItem *i = dxTL_ORDINE->topLevelItem(riga);
    const int k = i->text(0).toInt();
    if (k == 0) {
        int massimo = 0;
        for (int r = 0; r < dxTL_ORDINE->topLevelItemCount(); ++r)
            massimo = std::max(massimo, dxTL_ORDINE->topLevelItem(r)->text(0).toInt());
        i->setText(0, QString::number(massimo + 1));
        return;
    }
    i->setText(0, QString());
    for (int r = 0; r < dxTL_ORDINE->topLevelItemCount(); ++r) {
        QTreeWidgetItem *x = dxTL_ORDINE->topLevelItem(r);
        if (const int p = x->text(0).toInt(); p > k)
            x->setText(0, QString::number(p - 1));
    }
}

// Collects the ranked rows, sorts them by rank and appends condition and order to the list's memo.
// Unranked rows are left out, and with none ranked there is no ORDER BY. Without a Memo_ritorno
// nothing is written, yet the dialog still closes as accepted.
void TFM_FILTRORICERCHE::Conferma()
{
    std::vector<std::pair<int, QString>> posizioni;
    for (int r = 0; r < dxTL_ORDINE->topLevelItemCount(); ++r) {
        QTreeWidgetItem *x = dxTL_ORDINE->topLevelItem(r);
        if (const int p = x->text(0).toInt(); p > 0)
            posizioni.emplace_back(p, x->text(2));
    }
    std::sort(posizioni.begin(), posizioni.end());
    QStringList ordine;
    // The list's expression for a DESC column comes without brackets; it gets them here for the
    // same reason as in Nome_sql. The comparison is exact, so another spelling passes unchanged.
    for (const auto &p : posizioni)
        ordine << (p.second == QLatin1String("UPPER(DESC)") ? QStringLiteral("UPPER([DESC])") : p.second);
    QString testo = Condizione_where + QLatin1Char(' ');
    if (!ordine.isEmpty())
        testo += QStringLiteral("\nORDER BY ") + ordine.join(QLatin1Char(','));
    if (Memo_ritorno)
        Memo_ritorno->setPlainText(Memo_ritorno->toPlainText() + testo);
    accept();
}

// Colours the control that has the focus, checks the date when its box is left and turns Enter
// into the step of the watched control. Focus events return false so that the control still
// handles them itself.
bool TFM_FILTRORICERCHE::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool uscita = event->type() == QEvent::FocusOut;
        if (qobject_cast<QListWidget *>(w) || qobject_cast<QTreeWidget *>(w))
            ui::setControlColor(w, QColor(uscita ? ui::kColorWindow : ui::kColorMoneyGreen));
        else
            Colora_campo(w, uscita);
        // A wrong date does not leave its box.
        if (uscita && w == ME_DATO && !ME_DATO->isHidden() && ME_DATO->dateText() != ui::DateEdit::kEmpty &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // Focus lost to another window or to a popup menu is excluded above, so neither
            // switching programs nor a message box starts this check.
            const QString t = ME_DATO->dateText();
            if (!Controllo_data(Completa_data(t), false, true)) {
                // Emptied before the message and before the focus returns: an empty date is not
                // checked, so the user can then leave the box without entering one.
                ME_DATO->setDateText(ui::DateEdit::kEmpty);
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + t + QStringLiteral(" non è una data valida"));
                ME_DATO->setFocus(Qt::OtherFocusReason);
            }
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(event)->key();
    const bool invio = k == Qt::Key_Return || k == Qt::Key_Enter || k == 0;
    if (w == ED_DATO || w == AE_DATOINT || w == AE_DATOVAL || w == ME_DATO) {
        if (k == Qt::Key_F10 || k == Qt::Key_F4)
            return true;
        // Enter is consumed even if the value was refused; the focus then stays in the box for
        // another try.
        if (invio) {
            Inserisci_valore(w);
            return true;
        }
        return false;
    }
    if (!invio)
        return false;
    if (w == LBOX_DATI)
        Scegli_campo();
    else if (w == LBOX_FILTRI)
        Scegli_operatore();
    else if (w == LBOX_ALTRO)
        Scegli_funzione();
    else if (w == LBOX_AGGUINGE)
        Scegli_connettore();
    else
        return false;
    return true;
}

} // namespace vorn
