/*
 * Edits document lines in the buffer table while the form's running totals stay in step. An edit
 * passes through validate, which takes the line out of the totals, has the form check the text,
 * writes it and puts the line back; the Delete key is wrapped in the same two hooks. Enter either
 * runs the check of an empty cell or takes the short way over an article line, with the base grid
 * as fallback. The table has one current record, shared with the form's hooks, so methods given a
 * record number move to it before they read or write. The remaining functions build columns,
 * captions and line colours.
 */
#include "documents/comune/griglia_righe.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/field_column.h"
#include "platform/ui/grid_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace vorn {

namespace {
// The same conversions as the grid's own write.
bool scrivi(Table &t, uint32_t recno, const QString &campo, const QString &testo)
{
    // A TableError from any step becomes false, so to validate a failed write looks like a refused
    // check.
    try {
        const std::string f = campo.toStdString();
        const int n = t.FieldNum(f);
        // An unknown field is refused before the record pointer moves.
        if (n <= 0)
            return false;
        t.Go(recno);
        switch (t.FieldType(n)) {
        case 'N':
            t.Replace(f, R_DOUBLE, QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            break;
        case 'D':
            t.Replace(f, R_DATESTR, testo);
            break;
        default:
            t.Replace(f, R_CHAR, testo);
            break;
        }
        t.Commit();
        return true;
    } catch (const TableError &) {
        return false;
    }
}
} // namespace

DocumentLineGrid::DocumentLineGrid(QWidget *parent, const QString &name) : ui::WorkGrid(parent, name)
{
    // The guard matters when a form hook causes another validation before this one is done: the
    // inner call accepts at once and touches nothing. Without it Togli would take the same line
    // out twice.
    validate = [this](uint32_t recno, const QString &campo, QString &testo) {
        Table *t = table();
        if (!t || m_in_controllo)
            return true;
        m_in_controllo = true;
        if (Togli)
            Togli(recno);
        // Controlla may rewrite testo, and it is the rewritten text that is stored. Dopo_scrittura
        // runs only after a successful write, and before Rimetti, so amounts it recomputes are the
        // ones that go back. A line of 100 that becomes 120 leaves the totals as 100 and returns
        // as 120.
        bool ok = !Controlla || Controlla(recno, campo, testo);
        if (ok) {
            ok = scrivi(*t, recno, campo, testo);
            if (ok && Dopo_scrittura)
                Dopo_scrittura(recno, campo);
        }
        // Reached after a refusal too, when the line goes back with its old values. The hooks may
        // have moved the table to another record, hence the new Go.
        if (Rimetti) {
            t->Go(recno);
            Rimetti(recno);
        }
        m_in_controllo = false;
        return ok;
    };
}

void DocumentLineGrid::Tastiera_documento()
{
    m_percorso_articolo = true;
    insertAppends = true;
    hint = QStringLiteral("INS - Nuova Riga");
    // Evaluated when the base grid calls it, not here, so Inizio_righe may be called before or
    // after this method. A grid without a TIPO column starts on the code whatever the setting.
    startColumn = [this] {
        const int tipo = Colonna_campo(QStringLiteral("TIPO"));
        return Righe_dal_codice || tipo < 0 ? Colonna_campo(QStringLiteral("ARTICOLO")) : tipo;
    };
    startLead = [this] { return Colonna_campo(QStringLiteral("DESC")); };
    viewport()->update();
}

void DocumentLineGrid::Inizio_righe(const Tabella &mag)
{
    Righe_dal_codice = !mag.Eof() && Campo_maiuscolo(mag, "DISCOTRA") == u"S";
}

int DocumentLineGrid::Colonna_campo(const QString &campo) const
{
    // The result is a model index, not a position on screen, so it stays right for hidden columns.
    // Names match in any case, and the first match wins.
    const ui::GridModel *m = gridModel();
    if (!m)
        return -1;
    const auto &colonne = m->columns();
    for (size_t i = 0; i < colonne.size(); ++i)
        if (colonne[i].field.compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int DocumentLineGrid::Colonna_articolo(uint32_t recno, int colonna)
{
    Table *t = table();
    const QModelIndex i = currentIndex();
    // Only the current line is answered for, because the editable flags below are read from the
    // row of the current index, while the values come from record recno.
    if (!m_percorso_articolo || !t || !i.isValid() || recno == 0 || recno > t->RecCount() || currentRecNo() != recno)
        return kNessuna_colonna;
    const auto testo = [t](const char *campo) { return t->FieldNum(campo) > 0 ? t->GetTrimString(campo) : QString(); };
    t->Go(recno);
    const QString codice = testo("ARTICOLO");
    // Only kind "A" with a real code takes the short way; a code that starts with a dot, such as
    // ".1", is left to the base grid.
    if (testo("TIPO").toUpper() != u"A" || codice.isEmpty() || codice.startsWith(u'.'))
        return kNessuna_colonna;
    // The VAT code is what an article line needs before its quantity.
    const QString richiesto = QStringLiteral("IVA");
    // True only when the table has an IVA field and it is blank; a table without the field has no
    // stop there.
    const bool vuoto = t->FieldNum("IVA") > 0 && t->GetTrimString("IVA").isEmpty();
    const int codice_c = Colonna_campo(QStringLiteral("ARTICOLO"));
    // QTAORD is the quantity when its column is shown; when it is missing or hidden, QTA takes its
    // place.
    int qta = Colonna_campo(QStringLiteral("QTAORD"));
    if (qta < 0 || !columnVisible(qta))
        qta = Colonna_campo(QStringLiteral("QTA"));
    const int prezzo = Colonna_campo(Campo_prezzo ? Campo_prezzo(recno) : QStringLiteral("PREZZO"));
    if (codice_c < 0 || qta < 0 || prezzo < 0 || colonna < codice_c)
        return kNessuna_colonna;
    // A cell is a target only when it is visible and its flags allow editing in this row, so Enter
    // does not land on a locked price.
    const auto aperta = [&](int c) {
        return c >= 0 && columnVisible(c) && (model()->index(i.row(), c).flags() & Qt::ItemIsEditable);
    };
    const std::vector<int> visibili = visibleColumnsInOrder();
    const int fine = visibili.empty() ? 0 : visibili.front();
    if (colonna < qta) {
        // The stop must lie between the current column and the quantity. With code at 1, IVA at 3
        // and quantity at 5, Enter on 1 with a blank VAT code goes to 3; Enter on 3 goes to 5 even
        // if it is still blank, so this path cannot loop.
        if (vuoto) {
            const int c = Colonna_campo(richiesto);
            if (c > colonna && c < qta && aperta(c))
                return c;
        }
        return aperta(qta) ? qta : aperta(prezzo) ? prezzo : fine;
    }
    // The step to the price is taken only when the price stands after the quantity in the model.
    // Otherwise, and for columns between the two or past the price, the base grid decides.
    if (colonna == qta && prezzo > qta)
        return aperta(prezzo) ? prezzo : fine;
    if (colonna == prezzo)
        return fine;
    return kNessuna_colonna;
}

int DocumentLineGrid::enterColumn(uint32_t recno, int column)
{
    // The test is against -2, not for a negative number: the two "none" values, -1 for a missing
    // field and -2 for no article path, are kept apart.
    const int c = Colonna_articolo(recno, column);
    return c != kNessuna_colonna ? c : ui::WorkGrid::enterColumn(recno, column);
}

bool DocumentLineGrid::Controlla_cella_vuota()
{
    const QModelIndex i = currentIndex();
    Table *t = table();
    // With nothing to check the answer is true, which lets the caller pass Enter on to the base
    // grid.
    if (!i.isValid() || !t)
        return true;
    const auto &colonne = gridModel()->columns();
    if (size_t(i.column()) >= colonne.size())
        return true;
    const QString nome = colonne[size_t(i.column())].field;
    if (nome.isEmpty() || !(i.flags() & Qt::ItemIsEditable))
        return true;
    QString testo;
    const uint32_t r = currentRecNo();
    bool ok = false;
    {
        const KeyHold hold(*this);
        // No editor is open here, so validate is called directly with an empty text; the totals
        // hooks and the write run just as for a typed value.
        ok = validate(r, nome, testo);
    }
    // The check may have changed cells or rows, so the view is read again and the cursor returned
    // to the row and column it had before.
    reload();
    goToRow(i.row(), i.column());
    return ok;
}

void DocumentLineGrid::Righe_aggiunte_dopo_controllo()
{
    // The zero timer fires once control is back in the event loop, after the running check has
    // returned. The position is read at that moment, and the timer is dropped if the grid is
    // destroyed first.
    QTimer::singleShot(0, this, [this] {
        const QModelIndex i = currentIndex();
        reload();
        goToRow(i.row(), i.column());
    });
}

void DocumentLineGrid::keyPressEvent(QKeyEvent *e)
{
    // The form's own keys come first, before the grid's checks; the base
    // grid then does not ask the form again.
    if (onKeyDown && onKeyDown(e))
        return;
    // Takes the hook out for the rest of this handler and puts it back in the destructor, so every
    // return below restores it.
    struct Senza_gancio
    {
        std::function<bool(QKeyEvent *)> &gancio;
        std::function<bool(QKeyEvent *)> salvato;
        ~Senza_gancio() { gancio = std::move(salvato); }
    } senza{onKeyDown, std::exchange(onKeyDown, nullptr)};
    // The keypad's Enter carries KeypadModifier, which is masked out; with Shift, Ctrl or Alt the
    // key is not treated as a plain Enter.
    const bool invio = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Marking or removing a line takes it out of the running totals; a
    // line unmarked again goes back in.
    if (e->key() == Qt::Key_Delete && !editorOpen() && table() && rowCount() > 0) {
        // Delete with an editor open belongs to the text being typed and goes straight to the base
        // grid. An empty grid or a record number out of range goes there too, without the hooks.
        const uint32_t r = currentRecNo();
        if (r > 0 && r <= table()->RecCount()) {
            table()->Go(r);
            if (Togli)
                Togli(r);
            ui::WorkGrid::keyPressEvent(e);
            // The base handler may leave the table on another record, so the line is selected
            // again before Rimetti reads it, now with its new mark.
            table()->Go(r);
            if (Rimetti)
                Rimetti(r);
            return;
        }
    }
    if (invio && !editorOpen()) {
        const QModelIndex i = currentIndex();
        const auto &colonne = gridModel()->columns();
        const bool controlla =
            i.isValid() && size_t(i.column()) < colonne.size() &&
            (!Controllo_su_invio || Controllo_su_invio(currentRecNo(), colonne[size_t(i.column())].field));
        // Cells showing only blanks count as empty. A failed check consumes the key, which keeps
        // the cursor in place; a passed one falls through, so the base grid makes the move.
        if (controlla && i.data(Qt::DisplayRole).toString().trimmed().isEmpty() && !Controlla_cella_vuota()) {
            e->accept();
            return;
        }
    }
    ui::WorkGrid::keyPressEvent(e);
}

int DocumentLineGrid::Scegli_codice_ricerca(const QString &colonna, const QStringList &didascalie)
{
    const int scelta =
        Messaggio_pulsanti(QStringLiteral("Selezionare il Codice di Ricerca\n"), QStringLiteral("Ricerca Articolo"),
                           {QStringLiteral("Codice Articolo"), QStringLiteral("Codice Articolo Fornitore"),
                            QStringLiteral("Codice Ean"), QStringLiteral("Tutti")});
    Didascalia_codice_ricerca(colonna, didascalie, scelta);
    return scelta;
}

bool Ricerca_su_invio_riga(const Table &t, const QString &campo, bool cliente)
{
    const auto testo = [&t](const char *f) { return t.FieldNum(f) > 0 ? t.GetTrimString(f) : QString(); };
    const QString codice = testo("ARTICOLO");
    // Special codes are exactly ".1"-".9", read by the one rule for every grid.
    const QString speciale = Codice_riga_speciale(codice);
    // The kind cell always opens its lookup; the fields below depend on the line's code, and a
    // field not named here gives false.
    if (campo == u"TIPO")
        return true;
    // Lines without a code and the special codes .1, .2, .3 and .5 qualify; ".4" or an ordinary
    // article code takes Enter's plain move.
    if (campo == u"DESC")
        return codice.isEmpty() || speciale == u".1" || speciale == u".2" || speciale == u".3" || speciale == u".5";
    if (campo == u"TELAIO")
        return testo("TIPO").toUpper() == u"M" && !codice.isEmpty();
    if (campo == u"IVA")
        return cliente && speciale != u".3";
    // The sub-account is looked up only once a group is set: a zero or missing MMCC_MERCI gives
    // false.
    if (campo == u"SSSS_MERCI")
        return t.FieldNum("MMCC_MERCI") > 0 && t.GetInteger("MMCC_MERCI") != 0 && speciale != u".3";
    return false;
}

void DocumentLineGrid::Colore_cella_corrente(const QColor &c)
{
    currentCellColor = c;
    QPalette p = palette();
    p.setColor(QPalette::Highlight, c);
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

QStringList Didascalie_codice_articolo()
{
    return {QStringLiteral("articolo"), QStringLiteral("articolo fornitore"), QStringLiteral("codice ean")};
}

int DocumentLineGrid::Codice_ricerca_iniziale(int car_codi, const QString &colonna, const QStringList &didascalie)
{
    const int modo = car_codi >= 1 && car_codi <= 4 ? car_codi : 1;
    Didascalia_codice_ricerca(colonna, didascalie, modo);
    return modo;
}

void DocumentLineGrid::Didascalia_codice_ricerca(const QString &colonna, const QStringList &didascalie, int modo)
{
    // Modes 2 and 3 pick the second and third caption and any other mode the first, so "Tutti" (4)
    // and a closed box (0) both show the plain code caption. Fewer than three captions or an
    // unknown column changes nothing.
    const int c = columnByName(colonna);
    if (ui::GridModel *g = gridModel(); g && c >= 0 && didascalie.size() >= 3) {
        g->columns()[size_t(c)].caption = didascalie.at(modo == 2 ? 1 : modo == 3 ? 2 : 0);
        // The caption is written straight into the model's column, so the header has to be told to
        // repaint.
        emit g->headerDataChanged(Qt::Horizontal, c, c);
    }
}

ui::GridColumn DocumentLineGrid::Colonna(const char *campo, const char *titolo, int larghezza, char tipo, int dec) const
{
    ui::GridColumn c = Colonna_di(objectName(), campo, titolo, larghezza, tipo, dec);
    c.upperCase = tipo == 'C';
    return c;
}

ui::GridColumn DocumentLineGrid::Colonna_banda(const char *campo, const char *titolo, int larghezza, int banda,
                                               char tipo, int dec) const
{
    ui::GridColumn c = Colonna(campo, titolo, larghezza, tipo, dec);
    c.band = banda;
    return c;
}

ui::GridColumn DocumentLineGrid::Colonna_nascosta(const char *campo, int banda) const
{
    ui::GridColumn c = Colonna_banda(campo, "", 10, banda, 'N');
    c.visible = false;
    c.readOnly = true;
    c.canHide = false;
    return c;
}

ui::GridColumn DocumentLineGrid::Colonna_di(const QString &griglia, const char *campo, const char *titolo,
                                            int larghezza, char tipo, int dec)
{
    ui::GridColumn c = ui::fieldColumn(griglia, campo, titolo, larghezza, tipo);
    c.decimals = dec;
    return c;
}

void DocumentLineGrid::Codice_in_cella(const QString &colonna, const QString &codice, const QString &via)
{
    setFocus();
    if (rowCount() == 0)
        appendRow();
    // Without a current cell the row is -1, which max turns into the first row. An unknown column
    // gives an invalid index, which has no flags and so ends at the next test.
    const QModelIndex i = model()->index(std::max(0, currentIndex().row()), columnByName(colonna));
    if (!(i.flags() & Qt::ItemIsEditable))
        return;
    if (!via.isEmpty())
        setCurrentIndex(model()->index(i.row(), columnByName(via)));
    setCurrentIndex(i);
    edit(i);
    // The editor just opened is found as the visible line edit of the viewport. Its text is set
    // but not committed, so the cell's check waits for the user's Enter.
    for (QLineEdit *e : viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            e->setText(codice.toUpper());
}

QColor Colore_riga_documento(const std::function<QVariant(const QString &campo)> &valore)
{
    // The order of the tests is the priority: a selected line that also delivers an order gets the
    // selection colour, and a charge on such a delivery gets the delivery colour.
    if (valore(QStringLiteral("SELEZIONA")).toDouble() == 1)
        return QColor(227, 240, 227);
    if (valore(QStringLiteral("ORDINE")).toDouble() > 0 || valore(QStringLiteral("DETSCHEDA")).toDouble() > 0)
        return QColor(238, 238, 238);
    // A prefix test, so ".1" followed by other characters counts as a charge as well, unlike the
    // exact special codes of Ricerca_su_invio_riga.
    const QString articolo = valore(QStringLiteral("ARTICOLO")).toString().trimmed();
    if (valore(QStringLiteral("TIPOCODICE")).toDouble() == 1 || articolo.startsWith(u".1") ||
        articolo.startsWith(u".5"))
        return QColor(255, 232, 198);
    return QColor();
}

} // namespace vorn
