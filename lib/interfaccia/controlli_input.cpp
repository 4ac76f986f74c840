/*
 * Gives input controls their shared behaviour: colour on focus, key filtering, length limits,
 * clearing, date checks and row insertion in grids. The functions keep no state between calls and
 * work on the widget or table handed to them, choosing by widget class, field type or name prefix.
 * The grid form of Filtro_tasti_decimali gathers the column's type and size and the editor's text,
 * then leaves the decision to the other form. Inserimento_righe_griglia does its work later,
 * through the handler it installs on the grid.
 */
#include "lib/interfaccia/controlli_input.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace vorn {

using namespace ui;

void Colora_campo(QWidget *controllo, bool uscita)
{
    if (!controllo)
        return;
    const QColor green(kColorMoneyGreen);
    // The special classes are tested before the general Qt ones, because the first match returns:
    // an AlignEdit needs its two focus colours set, not the single colour given to a plain edit
    // further down.
    if (auto *ae = dynamic_cast<AlignEdit *>(controllo)) {
        // The edit applies ColorOnNoFocus at once: green while it is edited.
        ae->setColorOnFocus(QColor(kColorWindow));
        ae->setColorOnNoFocus(uscita ? QColor(kColorWindow) : green);
        return;
    }
    if (dynamic_cast<CheckEdit *>(controllo)) {
        setControlColor(controllo, uscita ? QColor(kColorWhite) : green);
        return;
    }
    if (dynamic_cast<QCheckBox *>(controllo) || dynamic_cast<RadioGroup *>(controllo)) {
        setControlColor(controllo, uscita ? QColor(kColorBtnFace) : green);
        return;
    }
    if (dynamic_cast<QLineEdit *>(controllo) || dynamic_cast<QPlainTextEdit *>(controllo) ||
        dynamic_cast<QTextEdit *>(controllo) || dynamic_cast<QComboBox *>(controllo) ||
        dynamic_cast<QAbstractItemView *>(controllo))
        setControlColor(controllo, uscita ? QColor(kColorWindow) : green);
}

bool Filtro_tasti_decimali(char tipo, int larghezza, int decimali, const QString &testo, int cursore, QChar &tasto)
{
    if (tipo != 'N')
        return true;
    auto refuse = [&tasto] {
        tasto = QChar(0);
        return false;
    };
    const QChar k = tasto;
    const bool backspace = k == QChar(8);
    const bool digit = k.unicode() >= '0' && k.unicode() <= '9';
    if (!backspace && !digit && k != QLatin1Char(',') && k != QLatin1Char('-') && k != QLatin1Char('.'))
        return refuse();
    const int comma = int(testo.indexOf(QLatin1Char(','))); // -1 when none
    // The length limits apply once the caret is past the start. With width 8 and 2 decimals the
    // integer part holds 8 - 2 - 1 = 5 digits, the 1 being the comma: after "12345" another digit
    // is refused. In "12345,6" with the caret at the end 7 - 5 - 1 = 1 decimal is present, so one
    // more passes, and the next is refused.
    if (digit && cursore != 0) {
        if (decimali == 0) {
            if (testo.size() >= larghezza)
                return refuse();
        } else if (comma < 0) {
            if (testo.size() >= larghezza - decimali - 1)
                return refuse();
        } else if (cursore <= comma) {
            if (comma >= larghezza - decimali - 1)
                return refuse();
        } else if (testo.size() - comma - 1 >= decimali) {
            return refuse();
        }
    }
    // The point is turned into a comma before the comma rules, which read tasto and not k, so both
    // keys obey the same limits.
    if (k == QLatin1Char('.'))
        tasto = QLatin1Char(',');
    if (k == QLatin1Char('-') && !(cursore == 0 || testo.isEmpty()))
        return refuse();
    // A comma is refused when one is already there, when the column has no decimals, after a lone
    // minus, or with more than two characters to the right of the caret: in "123456" it is refused
    // at caret 3 and accepted at caret 4.
    if (tasto == QLatin1Char(',') &&
        (comma >= 0 || decimali == 0 || testo == QLatin1String("-") || testo.size() - cursore > 2))
        return refuse();
    return true;
}

void Larghezza_da_campo(QLineEdit *controllo, const Tabella &tabella, const QString &campo)
{
    if (!controllo || !tabella.IsOpen())
        return;
    const int n = tabella.FieldNum(campo.toStdString());
    if (n <= 0)
        return;
    const int larghezza = tabella.FieldWidth(n);
    switch (tabella.FieldType(n)) {
    case 'C':
        controllo->setMaxLength(larghezza);
        break;
    case 'N':
    case 'F':
        // A number's limit is only ever lowered: for a field of width 10 an edit limited to 6
        // stays at 6, while one allowing 20 goes down to 10.
        if (controllo->maxLength() > larghezza)
            controllo->setMaxLength(larghezza);
        break;
    default:
        break;
    }
}

void Pulisci_form(QWidget *form)
{
    if (!form)
        return;
    // Signals are not blocked here, so slots connected to a control's changes run while the form
    // is being cleared.
    const QList<QWidget *> all = form->findChildren<QWidget *>();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        QWidget *w = *it;
        const QString n = w->objectName();
        // Only names with an underscore as third character go further. "LB_D_TOT" passes and its
        // label is cleared below; "LB_TOT" passes too but matches no prefix and keeps its text.
        if (n.size() < 3 || n[2] != QLatin1Char('_'))
            continue;
        const QString p = n.left(3);
        if (p == QLatin1String("AE_") || p == QLatin1String("ED_")) {
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->clear();
            else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                m->clear();
        } else if (p == QLatin1String("ME_")) {
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(DateEdit::kEmpty);
        } else if (p == QLatin1String("CB_")) {
            if (auto *c = qobject_cast<QComboBox *>(w)) {
                c->setCurrentIndex(c->count() > 0 ? 0 : -1);
                if (c->isEditable())
                    c->setEditText(QString());
            }
        } else if (p == QLatin1String("CX_")) {
            if (auto *c = qobject_cast<QComboBox *>(w))
                c->setCurrentIndex(-1);
        } else if (p == QLatin1String("CR_") || p == QLatin1String("CE_")) {
            if (auto *c = qobject_cast<QCheckBox *>(w))
                c->setChecked(true);
        } else if (p == QLatin1String("CY_") || p == QLatin1String("CZ_")) {
            if (auto *c = qobject_cast<QCheckBox *>(w))
                c->setChecked(false);
        } else if (p == QLatin1String("MZ_")) {
            if (auto *m = qobject_cast<QPlainTextEdit *>(w))
                m->clear();
            else if (auto *t = qobject_cast<QTextEdit *>(w))
                t->clear();
        } else if (n.startsWith(QLatin1String("LB_D_")) || n.startsWith(QLatin1String("PN_D_"))) {
            if (auto *l = qobject_cast<QLabel *>(w))
                l->clear();
        }
    }
}

} // namespace vorn

#include "platform/ui/grid.h"

namespace vorn {

bool Filtro_tasti_decimali(ui::DataGrid *griglia, QChar &tasto)
{
    if (!griglia || !griglia->gridModel() || griglia->focusedColumn() < 0)
        return true;
    const ui::GridColumn &c = griglia->gridModel()->columns()[size_t(griglia->focusedColumn())];
    // A column without its field's size takes the grid's (a work copy's field).
    char tipo = c.type;
    int larghezza = c.fieldWidth, decimali = c.decimals;
    if (larghezza <= 0 && !griglia->columnField(griglia->focusedColumn(), tipo, larghezza, decimali)) {
        // A failed columnField may have written to its output arguments, so the three values are
        // taken from the column again before they are used.
        tipo = c.type;
        larghezza = c.fieldWidth;
        decimali = c.decimals;
    }
    return Filtro_tasti_decimali(tipo, larghezza, decimali, griglia->editorText(), griglia->editorCaret(), tasto);
}

void Inserimento_righe_griglia(ui::WorkGrid &griglia, Tabella &copia, int coda)
{
    class Sorgente : public Sorgente_dati
    {
    public:
        Sorgente(ui::WorkGrid &g, Tabella &t) : m_g(g), m_t(t) {}
        void Stacca() override { m_g.attachTable(nullptr); }
        void Riattacca() override { m_g.attachTable(&m_t); }

    private:
        ui::WorkGrid &m_g;
        Tabella &m_t;
    };
    // The handler keeps references to the grid and the copy and runs on a later key press, so both
    // must still exist whenever insertRow is called.
    griglia.insertRow = [&griglia, &copia, coda] {
        const uint32_t riga = griglia.currentRecNo();
        if (riga == 0 || !copia.IsOpen())
            return;
        const bool veloce = copia.Modo_veloce();
        try {
            copia.Commit();
            copia.Imposta_modo_veloce(false);
            copia.Go(riga);
        } catch (const TableError &) {
            return; // the copy is the workstation's own: nothing to insert into
        }
        Sorgente s(griglia, copia);
        Inserisci_riga_tabella(copia, &s, coda);
        copia.Imposta_modo_veloce(veloce);
    };
}

bool Uscita_campo_data(QWidget *controllo, const QString &testo_entrata)
{
    auto *d = dynamic_cast<ui::DateEdit *>(controllo);
    if (!d || d->text() == testo_entrata || d->isEmptyDate())
        return true;
    // The completed date is written back before the check, so the check and its message concern
    // the date the user now sees. A null controllo has already left above, as the cast gives null.
    d->setDateText(Completa_data(d->dateText()));
    if (Controllo_data(d->dateText(), true, false))
        return true;
    d->setDateText(ui::DateEdit::kEmpty);
    d->setFocus();
    return false;
}

} // namespace vorn
