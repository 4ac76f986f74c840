/*
 * Tests three helpers for input forms: Pulisci_form empties the controls, Colora_campo paints them
 * on entering and leaving, and Filtro_tasti_decimali accepts, converts or refuses a typed key. The
 * first goes by object name, the second by the kind of control, the third by the type, width and
 * decimals of a column. The filter has two forms: one is given the column's data directly, the
 * other finds them through the grid's current column and its model. In both, the key is changed in
 * place, so a caller must look at it after the call.
 */
#include "lib/interfaccia/controlli_input.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;

namespace {

// A form with one control of every clearing kind, filled in; F4 clears it.
class ClearForm : public FunctionForm
{
public:
    explicit ClearForm(QWidget *owner) : FunctionForm(owner, QStringLiteral("TFM_PULIZIA"))
    {
        auto *l = new QVBoxLayout(this);
        // Returns the plain QWidget pointer, hence the casts back to the real type at each use.
        auto add = [&](QWidget *w) {
            l->addWidget(w);
            return w;
        };
        auto *f4 = new ToolButton(QStringLiteral(" F4 - Pulizia"), this, QStringLiteral("TB_PULIZIA"));
        add(f4);
        // Pressing F4 in the test has to end in this click, which is where Pulisci_form is called.
        QObject::connect(f4, &QToolButton::clicked, this, [this] { Pulisci_form(this); });
        ae = static_cast<AlignEdit *>(add(new AlignEdit(this, QStringLiteral("AE_PREZZO"))));
        ed = static_cast<CodeEdit *>(add(new CodeEdit(this, QStringLiteral("ED_CODICE"))));
        me = static_cast<DateEdit *>(add(new DateEdit(this, QStringLiteral("ME_DATA"))));
        cb = static_cast<ComboBox *>(add(new ComboBox(this, QStringLiteral("CB_TIPO"))));
        cx = static_cast<ComboBox *>(add(new ComboBox(this, QStringLiteral("CX_STAMPANTE"))));
        cr = static_cast<CheckBox *>(add(new CheckBox(QStringLiteral("a"), this, QStringLiteral("CR_STAMPA"))));
        cy = static_cast<CheckBox *>(add(new CheckBox(QStringLiteral("b"), this, QStringLiteral("CY_ANNULLATI"))));
        ce = static_cast<CheckEdit *>(add(new CheckEdit(QStringLiteral("c"), this, QStringLiteral("CE_TUTTI"))));
        cz = static_cast<CheckEdit *>(add(new CheckEdit(QStringLiteral("d"), this, QStringLiteral("CZ_NESSUNO"))));
        mz = static_cast<Memo *>(add(new Memo(this, QStringLiteral("MZ_NOTE"))));
        lbd = static_cast<DescLabel *>(add(new DescLabel(this, QStringLiteral("LB_D_CLIENTE"))));
        pnd = static_cast<DescPanel *>(add(new DescPanel(this, QStringLiteral("PN_D_AGENTE"))));
        // Named LB_CODICE below: it shares the first letters of LB_D_CLIENTE but lacks the "D_",
        // so its caption must survive.
        lb = static_cast<QLabel *>(add(new QLabel(QStringLiteral("Codice"), this)));
        lb->setObjectName(QStringLiteral("LB_CODICE"));
        other = static_cast<QLineEdit *>(add(new QLineEdit(this)));
        other->setObjectName(QStringLiteral("QEL_ALTRO"));
        // Three items, so that the filled positions 2 and 1 differ from both cleared states, 0 and
        // -1.
        for (ComboBox *c : {cb, cx})
            c->addItems({QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre")});
    }
    // Gives each control a state unlike its cleared one, otherwise a clearing that did nothing
    // would pass. That is why CR_ and CE_ start unchecked, as they are cleared to checked, while
    // CY_ and CZ_ start checked.
    void fill()
    {
        ae->setText(QStringLiteral("12,00"));
        ed->setText(QStringLiteral("ABC"));
        me->setDateText(QStringLiteral("01.02.2024"));
        cb->setCurrentIndex(2);
        cx->setCurrentIndex(1);
        cr->setChecked(false);
        cy->setChecked(true);
        ce->setChecked(false);
        cz->setChecked(true);
        mz->setPlainText(QStringLiteral("nota"));
        lbd->setText(QStringLiteral("Rossi"));
        pnd->setText(QStringLiteral("Bianchi"));
        other->setText(QStringLiteral("resta"));
    }
    AlignEdit *ae;
    CodeEdit *ed;
    DateEdit *me;
    ComboBox *cb, *cx;
    CheckBox *cr, *cy;
    CheckEdit *ce, *cz;
    Memo *mz;
    DescLabel *lbd;
    DescPanel *pnd;
    QLabel *lb;
    QLineEdit *other;
};
ClearForm *FM_PULIZIA = nullptr;

} // namespace

TEST(PulisciForm, F4ClearsEveryControlByItsPrefix)
{
    ScriptedServices services;
    ClearForm *f = openForm(FM_PULIZIA);
    showActive(f);
    f->fill();
    // The key is pressed while an edit has the focus, as happens when a user clears a half-filled
    // form.
    f->ed->setFocus();
    pump();
    press(nullptr, Qt::Key_F4);
    EXPECT_EQ(f->ae->text(), QString());
    EXPECT_EQ(f->ed->text(), QString());
    // A cleared date keeps its two dots with blanks in place of the digits, so it is not an empty
    // string.
    EXPECT_EQ(f->me->dateText(), QStringLiteral("  .  .    "));
    // The two combo prefixes differ: CB_ goes back to the first item, CX_ to no selection at all.
    EXPECT_EQ(f->cb->currentIndex(), 0);
    EXPECT_EQ(f->cx->currentIndex(), -1);
    EXPECT_TRUE(f->cr->isChecked());
    EXPECT_FALSE(f->cy->isChecked());
    EXPECT_TRUE(f->ce->isChecked());
    EXPECT_FALSE(f->cz->isChecked());
    EXPECT_EQ(f->mz->toPlainText(), QString());
    EXPECT_EQ(f->lbd->text(), QString());
    EXPECT_EQ(f->pnd->text(), QString());
    // Names without a clearing prefix are left alone ("LB_" is not "LB_D_").
    EXPECT_EQ(f->lb->text(), QStringLiteral("Codice"));
    EXPECT_EQ(f->other->text(), QStringLiteral("resta"));
    f->close();
    pump();
}

TEST(ColoraCampo, EnteringAndLeavingByKind)
{
    QWidget form;
    const QColor green(kColorMoneyGreen);
    auto *edit = new CodeEdit(&form, QStringLiteral("ED_A"));
    auto *num = new AlignEdit(&form, QStringLiteral("AE_B"));
    auto *check = new CheckBox(QStringLiteral("x"), &form, QStringLiteral("CY_C"));
    auto *checkEdit = new CheckEdit(QStringLiteral("y"), &form, QStringLiteral("CZ_D"));
    auto *radio = new RadioGroup(QStringLiteral("r"), &form, QStringLiteral("RG_E"));
    auto *label = new QLabel(QStringLiteral("z"), &form);
    // Read before any call, because a plain label is a kind that Colora_campo must leave alone in
    // both directions.
    const QColor labelBefore = controlColor(label);

    // False stands for entering and true for leaving. The form is never shown, so no focus change
    // takes part and the colours come from these calls alone. The element type is spelled out
    // because pointers to different classes have no common type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{edit, num, check, checkEdit, radio, label})
        Colora_campo(w, false);
    EXPECT_EQ(controlColor(edit), green);
    EXPECT_EQ(controlColor(num), green); // through ColorOnNoFocus, applied at once
    EXPECT_EQ(controlColor(check), green);
    EXPECT_EQ(controlColor(checkEdit), green);
    EXPECT_EQ(controlColor(radio), green);
    EXPECT_EQ(controlColor(label), labelBefore);

    for (QWidget *w : std::initializer_list<QWidget *>{edit, num, check, checkEdit, radio, label})
        Colora_campo(w, true);
    // The colour on leaving depends on the kind: window colour for the edits, button face for
    // check box and radio group, white for CheckEdit.
    EXPECT_EQ(controlColor(edit), QColor(kColorWindow));
    EXPECT_EQ(controlColor(num), QColor(kColorWindow));
    EXPECT_EQ(controlColor(check), QColor(kColorBtnFace));
    EXPECT_EQ(controlColor(radio), QColor(kColorBtnFace));
    EXPECT_EQ(controlColor(checkEdit), QColor(kColorWhite));
    EXPECT_EQ(controlColor(label), labelBefore);
}

TEST(FiltroTastiDecimali, NumericColumnRules)
{
    // Text and caret describe the field before the key is typed. The last member is what the key
    // must have become: the same character, a comma for a point, or 0 when it is refused.
    struct Case
    {
        const char *text;
        int caret;
        char key;
        int w;
        int d;
        bool ok;
        char becomes;
    };
    // With width 8 and 2 decimals the whole part has 8-2-1 = 5 places, one being kept for the
    // comma. So a 9 typed into "1234,5" makes five whole digits and passes, while in "12345,5" it
    // would be a sixth. A comma must leave no more than two characters to its right: in "12345"
    // with the caret at 1 there would be four. A minus goes at the start only.
    const Case cases[] = {
        {"12345", 5, '6', 5, 0, false, 0},  // whole column full
        {"12345", 0, '6', 5, 0, true, '6'}, // caret at the start: no width rule
        {"12345", 5, '6', 8, 2, false, 0},  // w-d-1 = 5 before any comma
        {"1234,5", 2, '9', 8, 2, true, '9'},
        {"12345,5", 2, '9', 8, 2, false, 0}, // whole part full
        {"12,55", 5, '1', 8, 2, false, 0},   // decimals full
        {"12", 2, '.', 8, 2, true, ','},
        {"12,5", 4, ',', 8, 2, false, 0},
        {"12", 2, ',', 8, 0, false, 0},
        {"-", 1, ',', 8, 2, false, 0},
        {"12345", 1, ',', 8, 2, false, 0}, // more than two characters after the
                                           // caret
        {"12", 1, '-', 8, 2, false, 0},
        {"12", 0, '-', 8, 2, true, '-'},
        {"12", 2, 'x', 8, 2, false, 0},
    };
    for (const Case &c : cases) {
        QChar k = QLatin1Char(c.key);
        EXPECT_EQ(Filtro_tasti_decimali('N', c.w, c.d, QString::fromLatin1(c.text), c.caret, k), c.ok)
            << c.text << " at " << c.caret << " + " << c.key;
        // A refused key is also set to 0, so a caller that ignores the result still has nothing to
        // insert.
        EXPECT_EQ(k, QChar(c.becomes)) << c.text << " + " << c.key;
    }
    QChar k = QLatin1Char('x');
    EXPECT_TRUE(Filtro_tasti_decimali('C', 10, 0, QString(), 0, k)); // only numeric columns
}

namespace {
// One record whose QTA is a numeric field of 8 with 2 decimals.
class CursoreQta : public RecordCursor
{
public:
    void goTop() override { m_fine = false; }
    void goBottom() override { m_fine = false; }
    // The assignment sets the end flag and the negation returns false: with a single record, a
    // step in either direction finds no other.
    bool skip(int) override { return !(m_fine = true); }
    // Record 1 is the only one; any other number leaves the cursor at the end.
    void go(uint32_t recno) override { m_fine = recno != 1; }
    // At the end it answers 2, one past the last record.
    uint32_t recNo() const override { return m_fine ? 2 : 1; }
    bool atEnd() const override { return m_fine; }
    uint32_t rowEstimate() override { return 1; }
    QVariant value(const QString &) const override { return 12.5; }
    // An unknown field returns false and leaves the three output arguments untouched.
    bool fieldInfo(const QString &field, char &type, int &width, int &decimals) const override
    {
        if (field != QLatin1String("QTA"))
            return false;
        type = 'N';
        width = 8;
        decimals = 2;
        return true;
    }

private:
    bool m_fine = false;
};
} // namespace

// A grid column that leaves the field's type and size to the table is
// filtered as the table's numeric field.
TEST(FiltroTastiDecimali, AGridColumnTakesTheTypeOfItsTableField)
{
    CursoreQta cursore;
    // Only the field name is set: type, width and decimals have to come from fieldInfo() of the
    // cursor.
    GridColumn qta;
    qta.field = QStringLiteral("QTA");
    DataGrid griglia;
    BrowseModel modello(cursore, {qta});
    griglia.setGridModel(&modello);
    // Loads the row before its index is asked for just below.
    modello.reload();
    griglia.setCurrentIndex(modello.index(0, 0));
    // The filter gets just the grid and the key, so the current column must be the right one
    // before it is called.
    ASSERT_EQ(griglia.focusedColumn(), 0);
    QChar k = QLatin1Char('x');
    // A letter is refused only in a numeric column, which shows that the 'N' of the table field
    // has been used.
    EXPECT_FALSE(Filtro_tasti_decimali(&griglia, k));
    EXPECT_EQ(k, QChar(0));
    k = QLatin1Char('.');
    // Accepting the separator needs the 2 decimals too: a numeric column with 0 decimals refuses
    // it, as in the table of cases above.
    EXPECT_TRUE(Filtro_tasti_decimali(&griglia, k));
    EXPECT_EQ(k, QLatin1Char(','));
    // Detached by hand because modello, declared after griglia, is destroyed first and the grid
    // would be left pointing to it.
    griglia.setGridModel(nullptr);
}
