/*
 * Builds a list of field replacements as text and applies it to the records behind a result set.
 * Picking a field opens a line in m_lista and a typed value or a source field completes it, so the
 * same text is shown to the user and later parsed by Leggi_riga. Applying has a fixed order:
 * Verifica must pass the list before anything is written, then come the confirmation, the lock of
 * the whole table and Esegui, which commits record by record. Esegui then releases the lock and
 * has Rileggi_righe bring the rows in memory up to date with the table.
 */
#include "admin/u_filtrosos.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/rowid.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/codepage.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace vorn {

TFM_FILTROSOS *FM_FILTROSOS = nullptr;

namespace {

// Stands between the field name and its value. A list that ends with it has a field still waiting
// for its value, which is how LBOX_DATIDblClick refuses a second pick.
const QString kMarcatore = QStringLiteral("\"=\"");
// Closes a completed line; the pending one has no line end yet. Verifica and Esegui split the list
// on it.
const QString kFineRiga = QStringLiteral("\r\n");
const QString kImpossibile = QStringLiteral("\n\nImpossibile effettuare la sostituzione.");

// Pads the name to the 10 columns that Leggi_riga cuts off again. leftJustified does not shorten a
// longer text, so the fixed columns hold only for names of at most 10 characters.
QString Campo10(const QString &nome)
{
    return nome.leftJustified(10, QLatin1Char(' '));
}

// One line of the list taken apart. Counting columns from 0: name in 0-9, marker in 10-12, a
// blank, the type letter in 14, a blank, the value from 16 on.
struct Riga
{
    QString nome;
    QChar tipo; // null when the line is pending
    QString valore;
};

// Example: NOME padded to 10, the marker and " C ROSSI" give nome NOME, tipo C and valore ROSSI.
// Any change to the texts built by Aggiungi_valore or LBOX_SOSDATIDblClick must keep these
// columns.
Riga Leggi_riga(const QString &testo)
{
    const QString t = testo.trimmed();
    Riga r;
    r.nome = t.left(10).trimmed();
    // A pending line is 13 characters long and leaves the type null. A line with a blank value is
    // trimmed to 15 characters, so its type is still read, while mid(16) beyond the end gives an
    // empty value.
    if (t.size() >= 15)
        r.tipo = t.at(14);
    r.valore = t.mid(16);
    return r;
}

} // namespace

// Leaves the table positioned on the last record it read, so a caller that cares about the
// position must set it again, as Esegui does with GoTop.
void Rileggi_righe(SqlRowSet &righe, Table &tabella)
{
    const int rowid = righe.columnIndex("ROWID");
    if (rowid < 0)
        return;
    // Columns are matched to fields by name, once for all rows. FieldNum gives 0 for a name the
    // table does not have, and such a column keeps its old value.
    std::vector<std::pair<int, int>> campi; // column, field
    for (int c = 0; c < righe.columnCount(); ++c)
        if (c != rowid)
            if (const int f = tabella.FieldNum(righe.column(c).name))
                campi.emplace_back(c, f);
    const uint32_t totale = tabella.RecCount();
    for (std::vector<SqlValue> &riga : righe.rows()) {
        // Record numbers run from 1 to RecCount. A ROWID that decodes outside that range leaves
        // its row untouched instead of moving the table to a record that is not there.
        const uint32_t rec = decodeRowid(riga[size_t(rowid)].s);
        if (rec < 1 || rec > totale)
            continue;
        tabella.Go(rec);
        for (const auto &[c, f] : campi) {
            const std::string nome = toOem(tabella.FieldName(f));
            SqlValue &v = riga[size_t(c)];
            switch (tabella.FieldType(f)) {
            case 'N':
            case 'F':
                v = SqlValue::real(tabella.GetDouble(nome));
                break;
            case 'D':
                v = SqlValue::date(tabella.GetDate(nome));
                break;
            case 'L':
                // Logical fields become the integers 1 and 0 in the row set.
                v = SqlValue::integer(tabella.GetLogical(nome) ? 1 : 0);
                break;
            case 'M':
                v = SqlValue::text(tabella.GetMemo(nome));
                break;
            default: {
                QString s = tabella.GetString(nome);
                // Only the padding blanks at the end go; leading blanks belong to the value and
                // stay.
                while (!s.isEmpty() && s.back() == QLatin1Char(' '))
                    s.chop(1);
                v = SqlValue::text(s);
            }
            }
        }
    }
}

TFM_FILTROSOS::TFM_FILTROSOS(QWidget *owner) : Dialogo_campi(owner, QStringLiteral("FM_FILTROSOS"))
{
    setWindowTitle(QStringLiteral(" Sostituzione valore campi"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), bar, QStringLiteral("TB_EXIT"));
    TB_APPLICA = new ui::ToolButton(QStringLiteral(" Applica il Filtro"), bar, QStringLiteral("TB_APPLICA"));
    TB_PULISCE = new ui::ToolButton(QStringLiteral(" Pulisce il Filtro"), bar, QStringLiteral("TB_PULISCE"));
    TB_PULISCE->setToolTip(QStringLiteral("Pulisce il filtro creato"));
    for (QWidget *b :
         {static_cast<QWidget *>(TB_EXIT), static_cast<QWidget *>(TB_APPLICA), static_cast<QWidget *>(TB_PULISCE)})
        bar->addWidget(b);
    v->addWidget(bar);
    v->addWidget(Intestazione(QStringLiteral("Dati da sostituire"), this));
    MEMO_FILTRO = new ui::Memo(this, QStringLiteral("MEMO_FILTRO"));
    // The memo only displays m_lista. If the user could type in it, the text shown and the text
    // applied would differ.
    MEMO_FILTRO->setReadOnly(true);
    MEMO_FILTRO->setFocusPolicy(Qt::NoFocus);
    MEMO_FILTRO->setMaximumHeight(120);
    // A fixed-width font keeps the padded names and the values aligned in columns.
    QFont fisso(QStringLiteral("DejaVu Sans Mono"));
    fisso.setStyleHint(QFont::Monospace);
    MEMO_FILTRO->setFont(fisso);
    v->addWidget(MEMO_FILTRO);
    auto *g = new QGridLayout;
    LBOX_DATI = Lista_scelta(this, QStringLiteral("LBOX_DATI"));
    // The hidden lists hold the field names that go with the labels of the visible ones, row by
    // row. LBOX_SOSCAMPI must therefore be filled and cleared together with LBOX_SOSDATI.
    LBOX_CAMPI = Lista_scelta(this, QStringLiteral("LBOX_CAMPI"), false);
    LBOX_CAMPI->hide();
    LBOX_SOSDATI = Lista_scelta(this, QStringLiteral("LBOX_SOSDATI"));
    LBOX_SOSCAMPI = Lista_scelta(this, QStringLiteral("LBOX_SOSCAMPI"), false);
    LBOX_SOSCAMPI->hide();
    Editori = new Editori_valore(this);
    g->addWidget(Intestazione(QStringLiteral("campo dati"), this), 0, 0);
    g->addWidget(Intestazione(QStringLiteral("valore da sostituire"), this), 0, 1);
    g->addWidget(Intestazione(QStringLiteral("sostituzione con"), this), 0, 2);
    g->addWidget(LBOX_DATI, 1, 0);
    g->addWidget(Editori, 1, 1, Qt::AlignTop);
    g->addWidget(LBOX_SOSDATI, 1, 2);
    v->addLayout(g);
    SB_INFO = new ui::StatusBar(this);
    v->addWidget(SB_INFO);

    connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    connect(TB_APPLICA, &QToolButton::clicked, this, [this] { TB_APPLICAClick(); });
    connect(TB_PULISCE, &QToolButton::clicked, this, [this] { TB_PULISCEClick(); });
    connect(LBOX_DATI, &QListWidget::itemDoubleClicked, this, [this] { LBOX_DATIDblClick(); });
    connect(LBOX_SOSDATI, &QListWidget::itemDoubleClicked, this, [this] { LBOX_SOSDATIDblClick(); });
    resize(760, 460);
}

TFM_FILTROSOS::~TFM_FILTROSOS() = default;

// Keeps a pointer to the request, not a copy, so the caller's object must outlive the use of the
// dialog.
TFM_FILTROSOS *TFM_FILTROSOS::Crea(QWidget *owner, Richiesta_sostituzione &richiesta)
{
    TFM_FILTROSOS *f = ui::openUncounted(FM_FILTROSOS, owner);
    f->m_richiesta = &richiesta;
    return f;
}

void TFM_FILTROSOS::Apri(QWidget *owner, Richiesta_sostituzione &richiesta)
{
    Crea(owner, richiesta)->execModal();
}

bool TFM_FILTROSOS::formShow()
{
    ui::BusyCursor busy;
    SB_INFO->setSimpleText(QStringLiteral(" Creazione dati in corso ..."));
    m_campi.clear();
    // Without a request or a table the dialog still opens, with no fields to choose.
    if (m_richiesta && m_richiesta->tabella)
        m_campi = Campi_tabella(m_richiesta->colonne, *m_richiesta->tabella);
    Riempi_liste_campi(m_campi, LBOX_DATI, LBOX_CAMPI);
    Editori->Nascondi();
    SB_INFO->setSimpleText(QString());
    Fuoco_campi();
    return true;
}

// Selects the first field only when no row is current, so the user's place in the list survives
// each completed line.
void TFM_FILTROSOS::Fuoco_campi()
{
    if (LBOX_DATI->count() > 0 && LBOX_DATI->currentRow() < 0)
        LBOX_DATI->setCurrentRow(0);
    LBOX_DATI->setFocus(Qt::OtherFocusReason);
}

void TFM_FILTROSOS::Aggiungi(const QString &testo)
{
    m_lista += testo;
    MEMO_FILTRO->setPlainText(m_lista);
}

// Opens a new line for the chosen field. Row i of LBOX_DATI is entry i of m_campi, which is why
// the row is checked against the size of that vector.
void TFM_FILTROSOS::LBOX_DATIDblClick()
{
    const int i = LBOX_DATI->currentRow();
    if (i < 0 || i >= int(m_campi.size()))
        return;
    const Campo_tabella &c = m_campi[size_t(i)];
    // One pending line at a time: a second name added here would run on after the first, with no
    // value and no line end between them.
    if (m_lista.trimmed().endsWith(kMarcatore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl campo dati è stato già selezionato.\n"
                                        "Selezionare la condizione di sostituzione."));
        return;
    }
    // A field may be replaced only once. The padded name with the marker is searched, so CODICE
    // does not match a line for CODICE2.
    if (m_lista.contains(Campo10(c.nome) + kMarcatore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl campo dati è stato già assegnato.\n"
                                        "Impossibile effettuare più sostituzioni per lo stesso campo."));
        return;
    }
    Aggiungi(Campo10(c.nome) + kMarcatore);
    m_campo = i;
    QWidget *editore = Editori->Mostra(c);
    LBOX_SOSDATI->clear();
    LBOX_SOSCAMPI->clear();
    for (size_t k = 0; k < m_campi.size(); ++k) {
        const Campo_tabella &s = m_campi[k];
        // Sources must have the same type and decimals as the target and be no wider, so their
        // value fits. A target of width 8 with 2 decimals accepts a field of 6 with 2, but not one
        // of 10 with 2 or of 8 with 0. Verifica relies on this choice, as it does not compare the
        // types of X lines.
        if (int(k) == i || s.tipo != c.tipo || s.decimali != c.decimali || s.larghezza > c.larghezza)
            continue;
        LBOX_SOSDATI->addItem(s.etichetta);
        LBOX_SOSCAMPI->addItem(s.nome);
    }
    if (editore)
        editore->setFocus(Qt::OtherFocusReason);
}

// Completes the pending line with the value of the visible editor, whose kind decides the type
// letter. Hiding the editor afterwards keeps a second value from being added to the same line,
// since the next call finds none visible.
void TFM_FILTROSOS::Aggiungi_valore()
{
    QWidget *e = Editori->Visibile();
    if (!e)
        return;
    if (m_lista.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il campo dati"));
        Fuoco_campi();
        return;
    }
    QString testo;
    if (e == Editori->AE_DATOINT) {
        testo = QStringLiteral(" I ") + Editori->Testo_intero();
    } else if (e == Editori->AE_DATOVAL) {
        testo = QStringLiteral(" F ") + Editori->Testo_decimale();
    } else if (e == Editori->ED_DATO) {
        const QString t = Editori->ED_DATO->text().trimmed();
        // An empty text is written as one blank. The line still carries its type letter, so it
        // counts as completed and will blank the field.
        testo = QStringLiteral(" C ") + (t.isEmpty() ? QStringLiteral(" ") : t);
    } else {
        QString data;
        if (!Editori->ME_DATO->isEmptyDate()) {
            data = Completa_data(Editori->ME_DATO->dateText());
            // A date that fails the check adds nothing: the line stays pending and the editor
            // stays open for another try. An empty date skips the check, because it is a valid way
            // to clear the field.
            if (!Controllo_data(data, true, false))
                return;
        }
        data = data.trimmed();
        if (data.isEmpty() || data == QLatin1String(".  ."))
            data = QStringLiteral(" ");
        testo = QStringLiteral(" D ") + data;
    }
    Aggiungi(testo + kFineRiga);
    Editori->Nascondi();
    LBOX_SOSDATI->clear();
    LBOX_SOSCAMPI->clear();
    Fuoco_campi();
}

void TFM_FILTROSOS::LBOX_SOSDATIDblClick()
{
    const int i = LBOX_SOSDATI->currentRow();
    if (i < 0)
        return;
    // TB_PULISCEClick empties the list but leaves the source fields on show, so a pick can arrive
    // here with no line to complete.
    if (m_lista.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il campo dati"));
        Fuoco_campi();
        return;
    }
    Aggiungi(QStringLiteral(" X ") + Campo10(LBOX_SOSCAMPI->item(i)->text()) + kFineRiga);
    LBOX_SOSDATI->clear();
    LBOX_SOSCAMPI->clear();
    Editori->Nascondi();
    Fuoco_campi();
}

void TFM_FILTROSOS::TB_PULISCEClick()
{
    m_lista.clear();
    MEMO_FILTRO->clear();
    SB_INFO->setSimpleText(QString());
    Editori->Nascondi();
}

// Checks the lines in order and stops at the first error. Its caller has already made sure that
// the request and its table are set.
bool TFM_FILTROSOS::Verifica()
{
    const Table &t = *m_richiesta->tabella;
    ui::BusyCursor busy;
    SB_INFO->setSimpleText(QStringLiteral(" Verifica in corso ..."));
    QString errore;
    for (const QString &testo : m_lista.split(kFineRiga, Qt::SkipEmptyParts)) {
        const Riga r = Leggi_riga(testo);
        const QString campo = QLatin1Char('"') + r.nome + QLatin1Char('"');
        const int n = t.FieldNum(r.nome.toStdString());
        const QString tipi = QStringLiteral("IFCDX");
        // The null type of a pending line is let through here so that the next branch can report
        // the missing value with its own message.
        if (!r.tipo.isNull() && !tipi.contains(r.tipo)) {
            errore =
                QStringLiteral("ATTENZIONE !\n\nLa tipologia del campo ") + campo + QStringLiteral(" non è valida.");
        } else if (r.tipo.isNull()) {
            errore = QStringLiteral("ATTENZIONE !\n\nIl valore di sostituzione relativo al campo ") + campo +
                     QStringLiteral(" non è stato impostato.");
        } else if (n == 0) {
            errore =
                QStringLiteral("ATTENZIONE !\n\nIl campo ") + campo + QStringLiteral(" è inesistente in archivio.");
        } else if (r.tipo != QLatin1Char('X')) {
            const char atteso =
                (r.tipo == QLatin1Char('I') || r.tipo == QLatin1Char('F')) ? 'N' : char(r.tipo.unicode());
            if (t.FieldType(n) != atteso) {
                errore = QStringLiteral("ATTENZIONE !\n\nLa tipologia del campo ") + campo +
                         QStringLiteral(" è diversa da quella impostata.");
            } else if (atteso == 'N') {
                // A number wider than the field would be stored as asterisks.
                const double x =
                    r.tipo == QLatin1Char('I') ? double(Stringa_in_intero(r.valore)) : Stringa_in_numero(r.valore);
                // The number is formatted with the field's own width and decimals. With width 4
                // and no decimals 9999 passes and 12345 is refused before any record is touched.
                if (xbaseStr(x, t.FieldWidth(n), t.FieldDecimals(n)).find('*') != std::string::npos)
                    errore = QStringLiteral("ATTENZIONE !\n\nIl valore di sostituzione relativo al campo ") + campo +
                             QStringLiteral(" è troppo grande per il campo.");
            }
        }
        if (!errore.isEmpty())
            break;
    }
    SB_INFO->setSimpleText(QString());
    if (errore.isEmpty())
        return true;
    Mostra_messaggio(errore + kImpossibile);
    return false;
}

// Applies one line to the current record; the caller positions the table before and commits after.
// For an X line the source is first turned into text, so typed and copied values share the same
// conversion below.
bool TFM_FILTROSOS::Applica_riga(const QString &testo)
{
    Table &t = *m_richiesta->tabella;
    const Riga r = Leggi_riga(testo);
    const int n = t.FieldNum(r.nome.toStdString());
    if (n == 0)
        return true;
    const std::string nome = toOem(t.FieldName(n));
    const char tipo = t.FieldType(n);
    const int larghezza = t.FieldWidth(n), decimali = t.FieldDecimals(n);
    QString valore = r.valore;
    if (r.tipo == QLatin1Char('X')) {
        const std::string fonte = r.valore.trimmed().toStdString();
        // Whole numbers of up to 4 digits are read as integers and wider ones as longs, the same
        // limit used when writing them.
        if (tipo == 'N' && decimali == 0)
            valore = QString::number(larghezza <= 4 ? t.GetInteger(fonte) : t.GetLong(fonte));
        else if (tipo == 'N')
            valore = Decimale_o_vuoto(t.GetDouble(fonte)).replace(QLatin1Char(','), QLatin1Char('.'));
        else if (tipo == 'C')
            valore = t.GetTrimString(fonte);
        else if (tipo == 'D')
            valore = t.GetDateString(fonte);
        else
            return true;
    }
    switch (tipo) {
    case 'N':
        if (decimali > 0)
            t.Replace(nome, R_DOUBLE, Stringa_in_numero(valore));
        else
            t.Replace(nome, larghezza <= 4 ? R_INTEGER : R_LONG, double(Stringa_in_intero(valore)));
        break;
    case 'C':
        t.Replace(nome, R_CHAR, valore.trimmed());
        break;
    case 'D': {
        const QString d = valore.trimmed();
        // A date mask without digits trims down to its two separators; it is stored as an empty
        // date.
        t.Replace(nome, R_DATESTR, d == QLatin1String(".  .") ? QString() : d);
        break;
    }
    default:
        break;
    }
    return true;
}

void TFM_FILTROSOS::TB_APPLICAClick()
{
    if (!m_richiesta || !m_richiesta->tabella || !m_richiesta->righe)
        return;
    if (m_lista.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno una condizione di sostituzione."));
        Fuoco_campi();
        return;
    }
    if (!Verifica())
        return;
    // The second button, No, is the default, so pressing Enter by habit does not start the
    // replacement.
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole confemare la sostituzione dei valori impostati ?"),
                        QStringLiteral("Sostituzione"),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    // The lock is taken only after the confirmation, so other users are not held up while the
    // question is open. If it fails, the dialog stays open with the list intact. Esegui releases
    // it.
    if (!m_richiesta->tabella->Flock()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File bloccato da altro utente. Riprovare"));
        return;
    }
    Esegui();
}

void TFM_FILTROSOS::Esegui()
{
    Table &t = *m_richiesta->tabella;
    SqlRowSet &righe = *m_richiesta->righe;
    const QStringList linee = m_lista.split(kFineRiga, Qt::SkipEmptyParts);
    // The grid is detached while records and rows change under it, and attached again once the
    // rows have been read anew.
    if (m_richiesta->collega)
        m_richiesta->collega(false);
    const int totale = righe.recordCount();
    int fatti = 0, scritti = 0;
    bool interrotto = false;
    QString errore;
    {
        ui::LongOperation op(QStringLiteral(" Sostituzione valori "), SB_INFO);
        op.setQuestion(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
        op.setStatus(QStringLiteral(" Sostituzione in corso ..."));
        const int rowid = righe.columnIndex("ROWID");
        for (int i = 0; i < totale; ++i) {
            if (op.step()) {
                interrotto = true;
                break;
            }
            // Counts the rows visited, including those skipped for an unusable ROWID; scritti
            // counts only committed records.
            ++fatti;
            op.setStatus(QStringLiteral(" Sostituzione su record ") + QString::number(fatti) + QStringLiteral(" di ") +
                         QString::number(totale) + QStringLiteral(" in corso ..."));
            // Without a ROWID column the record number becomes 0 and the row is skipped.
            const uint32_t rec = rowid < 0 ? 0 : decodeRowid(righe.rows()[size_t(i)][size_t(rowid)].s);
            if (rec < 1 || rec > t.RecCount())
                continue;
            try {
                t.Go(rec);
                for (const QString &l : linee)
                    Applica_riga(l);
                t.Commit();
                ++scritti;
            } catch (const std::exception &e) {
                errore = QStringLiteral("ATTENZIONE !\n\nErrore di scrittura sul record ") + QString::number(rec) +
                         QStringLiteral(" del file ") + t.TableName() + QStringLiteral(":\n") +
                         QString::fromUtf8(e.what()) + QStringLiteral("\n\nRecord modificati: ") +
                         QString::number(scritti) + QStringLiteral(" di ") + QString::number(totale) +
                         QStringLiteral(". Il record ") + QString::number(rec) +
                         QStringLiteral(" e i successivi non sono stati modificati.");
                // The first failed record ends the run. Records committed before it keep their new
                // values, as there is no rollback.
                break;
            }
        }
    }
    // Reached after completion, interruption and a write error alike, so the table lock does not
    // outlast the run. The rows are read again in each case, because some records may already have
    // changed.
    try {
        t.Unlock(0);
        t.Refresh();
        t.GoTop();
        Rileggi_righe(righe, t);
        t.GoTop();
    } catch (const std::exception &e) {
        // An earlier write error is the one worth showing and is not overwritten by a failure
        // here.
        if (errore.isEmpty())
            errore = QStringLiteral("ATTENZIONE !\n\n") + QString::fromUtf8(e.what());
    }
    if (m_richiesta->collega)
        m_richiesta->collega(true);
    SB_INFO->setSimpleText(QString());
    if (!errore.isEmpty())
        Mostra_messaggio(errore);
    else if (!interrotto && fatti == totale)
        Mostra_messaggio(QStringLiteral("Sostituzione terminata"));
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVisto che si è deciso di abbandonare l'operazione di "
                                        "sosituzione\nè possibile che alcuni record non sono stati modificati.\n\n"
                                        "Sostituzione terminata"));
    close();
}

// Does the same as a double click on the list given; false tells the caller that the widget is not
// one of the two pick lists.
bool TFM_FILTROSOS::Scegli(QWidget *w)
{
    if (w == LBOX_DATI)
        LBOX_DATIDblClick();
    else if (w == LBOX_SOSDATI)
        LBOX_SOSDATIDblClick();
    else
        return false;
    return true;
}

} // namespace vorn
