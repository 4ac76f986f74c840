#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/window_frame.h"
#include "support/ui_helpers.h"

#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorn::ui;
using namespace vorn::test;

namespace {

QRect inWindowRect(QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// A header as the document frames build it: one long column of rows, a
// description row under its code, a lookup button asked beside a field.
struct Header
{
    QWidget window;
    QFormLayout *rows = new QFormLayout(&window);
    QLineEdit *code = nullptr, *name = nullptr;
    AlignEdit *number = nullptr;
    QLabel *desc = nullptr;
    LookupButton *lookup = nullptr;
    std::vector<QLineEdit *> more;

    explicit Header(int extra)
    {
        number = new AlignEdit(&window, QStringLiteral("AE_NUMERO"));
        number->setMaxLength(6);
        rows->addRow(QStringLiteral("Numero"), number);
        code = new QLineEdit(&window);
        code->setObjectName(QStringLiteral("ED_CODICE"));
        code->setMaxLength(2);
        rows->addRow(QStringLiteral("Codice"), code);
        desc = new QLabel(&window);
        desc->setObjectName(QStringLiteral("LB_D_CODICE"));
        rows->addRow(QString(), desc);
        name = new QLineEdit(&window);
        name->setObjectName(QStringLiteral("ED_NOME"));
        name->setMaxLength(60);
        rows->addRow(QStringLiteral("Ragione sociale"), name);
        for (int i = 0; i < extra; ++i) {
            auto *e = new QLineEdit(&window);
            e->setObjectName(QStringLiteral("ED_ALTRO%1").arg(i));
            e->setMaxLength(10);
            rows->addRow(QStringLiteral("Altro %1").arg(i), e);
            more.push_back(e);
        }
        lookup = new LookupButton(&window, QStringLiteral("BTR_CODICE"));
        placeBeside(code, lookup);
    }
};

} // namespace

TEST(LayoutKit, LookupAndDescriptionStandBesideTheirField)
{
    Header h(2);
    arrangeWindow(&h.window);
    showActive(&h.window);
    const QRect code = inWindowRect(h.code), lookup = inWindowRect(h.lookup), desc = inWindowRect(h.desc);
    // Same row, right after the field, the description after the button.
    EXPECT_LT(std::abs(lookup.center().y() - code.center().y()), 4);
    EXPECT_GE(lookup.left(), code.right());
    EXPECT_LT(lookup.left() - code.right(), 20);
    EXPECT_LT(std::abs(desc.center().y() - code.center().y()), 4);
    EXPECT_GE(desc.left(), lookup.right());
    EXPECT_TRUE(layoutFaults(&h.window).isEmpty()) << layoutFaults(&h.window).join('\n').toStdString();
}

// A lookup button says what it looks up: its row's caption, found through
// a form layout (the button beside its field), a grid's row, a row of
// controls in a box of its own; a hint of its own stays; "..." standing by
// no caption gets none.
TEST(LayoutKit, LookupButtonsTakeTheHintOfTheirCaption)
{
    Header h(0);
    auto *grid = new QGridLayout;
    h.rows->addRow(grid);
    auto *causa = new QLineEdit(&h.window);
    auto *btrCausa = new LookupButton(&h.window, QStringLiteral("BTR_CAUSA"));
    grid->addWidget(new QLabel(QStringLiteral("Causale :"), &h.window), 0, 0);
    grid->addWidget(causa, 0, 1);
    grid->addWidget(btrCausa, 0, 2);
    auto *box = new QWidget(&h.window);
    auto *riga = new QHBoxLayout(box);
    auto *btrArea = new QToolButton(box);
    btrArea->setText(QStringLiteral("..."));
    riga->addWidget(new QLineEdit(box));
    riga->addWidget(btrArea);
    h.rows->addRow(QStringLiteral("AREA DATI"), box);
    auto *btrIva = new LookupButton(&h.window, QStringLiteral("BTR_IVA"));
    btrIva->setToolTip(QStringLiteral("Ricerca il codice IVA"));
    h.rows->addRow(QStringLiteral("IVA"), btrIva);
    auto *solo = new LookupButton(&h.window, QStringLiteral("BTR_SOLO"));
    h.rows->addRow(solo);
    // A caption named as a description (its text follows the account's side).
    auto *lato = new QLabel(QStringLiteral("Fornitore"), &h.window);
    lato->setObjectName(QStringLiteral("LB_D_LATO"));
    auto *conto = new QLineEdit(&h.window);
    auto *btrConto = new LookupButton(&h.window, QStringLiteral("BTR_CONTO"));
    h.rows->addRow(lato, conto);
    placeBeside(conto, btrConto);
    arrangeWindow(&h.window);
    showActive(&h.window);
    EXPECT_EQ(h.lookup->toolTip(), QStringLiteral("Ricerca codice"));
    EXPECT_EQ(btrCausa->toolTip(), QStringLiteral("Ricerca causale"));
    EXPECT_EQ(btrArea->toolTip(), QStringLiteral("Ricerca area dati"));
    EXPECT_EQ(btrIva->toolTip(), QStringLiteral("Ricerca il codice IVA"));
    EXPECT_EQ(solo->toolTip(), QString());
    EXPECT_EQ(btrConto->toolTip(), QStringLiteral("Ricerca fornitore"));
    struct Caso
    {
        const char *didascalia, *suggerimento;
    } casi[] = {{"Cliente", "Ricerca cliente"},
                {"Codice ISO", "Ricerca codice ISO"},
                {"C.a.p. :", "Ricerca C.a.p."},
                {"IVA", "Ricerca IVA"},
                {"&Vettore", "Ricerca vettore"},
                {"", ""},
                {"Status Cliente uguale a", "Ricerca status Cliente uguale a"}};
    for (const Caso &c : casi)
        EXPECT_EQ(lookupHint(QString::fromUtf8(c.didascalia)), QString::fromUtf8(c.suggerimento)) << c.didascalia;
}

TEST(LayoutKit, WidthsFollowTheData)
{
    Header h(0);
    arrangeWindow(&h.window);
    showActive(&h.window);
    EXPECT_LT(h.code->width(), h.number->width());
    EXPECT_LT(h.number->width(), h.name->width());
    EXPECT_LE(h.code->width(), widthForChars(h.code, 4));
    // A long description never widens the window.
    const int before = h.window.minimumSizeHint().width();
    h.desc->setText(QString(300, QLatin1Char('X')));
    pump();
    EXPECT_EQ(h.window.minimumSizeHint().width(), before);
}

TEST(LayoutKit, ManyRowsGoInColumnsInReadingOrder)
{
    Header h(14); // 17 rows: three columns of six
    arrangeWindow(&h.window);
    showActive(&h.window);
    const QRect first = inWindowRect(h.number), second = inWindowRect(h.code);
    EXPECT_LT(std::abs(first.center().y() - second.center().y()), 4) << "the second field is beside the first";
    EXPECT_GT(second.left(), first.right());
    EXPECT_LE(h.window.minimumSizeHint().width(), kTargetScreen.width());
    EXPECT_LT(h.window.minimumSizeHint().height(), 17 * h.code->sizeHint().height());
    // The focus chain is untouched and reads left to right, top to bottom.
    std::vector<QWidget *> chain;
    for (QWidget *w = h.number; chain.size() < 3; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
    EXPECT_EQ(chain, (std::vector<QWidget *>{h.number, h.code, h.name}));
    EXPECT_TRUE(tabOrderFaults(&h.window).isEmpty()) << tabOrderFaults(&h.window).join('\n').toStdString();
}

TEST(LayoutKit, BesideAFieldOfABoxLayout)
{
    QWidget w;
    auto *row = new QHBoxLayout(&w);
    auto *field = new QLineEdit(&w);
    auto *after = new QLineEdit(&w);
    row->addWidget(field);
    row->addWidget(after);
    auto *b = new LookupButton(&w, QStringLiteral("BTR_X"));
    placeBeside(field, b);
    EXPECT_EQ(row->indexOf(b), 1);
    EXPECT_EQ(row->indexOf(after), 2);
}

TEST(LayoutKit, FaultsNameWhatAUserWouldSee)
{
    QWidget w;
    w.resize(300, 200);
    auto *a = new QLineEdit(&w);
    a->setObjectName(QStringLiteral("ED_A"));
    a->setGeometry(10, 10, 100, 24);
    auto *b = new LookupButton(&w, QStringLiteral("BTR_B"));
    b->setGeometry(50, 15, 24, 24); // over ED_A
    auto *c = new QLineEdit(&w);
    c->setObjectName(QStringLiteral("ED_C"));
    c->setGeometry(250, 100, 100, 24); // past the right edge
    auto *big = new QWidget(&w);
    big->setMinimumSize(1500, 10);
    big->move(0, 150);
    showActive(&w);
    const QStringList f = layoutFaults(&w);
    EXPECT_TRUE(f.contains(QStringLiteral("ED_A overlaps BTR_B")) || f.contains(QStringLiteral("BTR_B overlaps ED_A")))
        << f.join('\n').toStdString();
    EXPECT_TRUE(f.contains(QStringLiteral("ED_C lies outside its window"))) << f.join('\n').toStdString();
    EXPECT_FALSE(f.join('\n').contains(QStringLiteral("ED_A lies outside")));
}

// The widest value of each kind of field, and the width that shows it
// whole: one pixel less and the field is named with what it cuts off.
TEST(LayoutKit, EachFieldShowsItsWidestValueWhole)
{
    QWidget w;
    auto *v = new QVBoxLayout(&w);
    auto *data = new DateEdit(&w, QStringLiteral("ME_DATA")); // with its calendar button
    auto *numero = new AlignEdit(&w, QStringLiteral("AE_IMPORTO"));
    numero->setMaxLength(15);
    auto *scelta = new ComboBox(&w, QStringLiteral("CB_TIPO"));
    scelta->addItems({QStringLiteral("simulata"), QStringLiteral("solo ABI e CAB"), QStringLiteral("tutti")});
    auto *testo = new QLineEdit(&w);
    for (QWidget *c : std::initializer_list<QWidget *>{data, numero, scelta, testo})
        v->addWidget(c, 0, Qt::AlignLeft);
    showActive(&w);
    EXPECT_EQ(widestValue(data), QStringLiteral("31.12.2026"));
    EXPECT_EQ(widestValue(numero), QString(15, QLatin1Char('0')));
    EXPECT_EQ(widestValue(scelta), QStringLiteral("solo ABI e CAB"));
    EXPECT_TRUE(widestValue(testo).isEmpty());
    data->setDate(QDate(2026, 12, 31));
    numero->setText(widestValue(numero));
    scelta->setCurrentIndex(1);
    const struct
    {
        QWidget *campo;
        const char *nome, *valore;
    } casi[] = {{data, "ME_DATA", "31.12.2026"},
                {numero, "AE_IMPORTO", "000000000000000"},
                {scelta, "CB_TIPO", "solo ABI e CAB"}};
    for (const auto &c : casi) {
        const int larga = widthForText(c.campo, QString::fromLatin1(c.valore));
        c.campo->setFixedWidth(larga);
        pump();
        EXPECT_GE(textRoom(c.campo), QFontMetrics(c.campo->font()).horizontalAdvance(QString::fromLatin1(c.valore)))
            << c.nome;
        EXPECT_FALSE(textFitFaults(&w).join('\n').contains(QString::fromLatin1(c.nome))) << c.nome;
        c.campo->setFixedWidth(larga - 1);
        pump();
        EXPECT_TRUE(textFitFaults(&w).contains(QStringLiteral("%1 shows \"%2\" 1 px short").arg(c.nome, c.valore)))
            << c.nome << ": " << textFitFaults(&w).join('\n').toStdString();
    }
    // The calendar button takes its room from the date's text.
    auto *senza = new DateEdit(&w);
    senza->setCalendarButton(false);
    EXPECT_GT(widthForText(data, QStringLiteral("31.12.2026")), widthForText(senza, QStringLiteral("31.12.2026")));
}

// Fields a frame filled or sized itself still show their widest value:
// a combo filled after it was arranged, a date the frame made too narrow,
// whatever size the window opens at.
TEST(LayoutKit, FieldsKeepTheirWidestValueAtAnyWindowSize)
{
    Header h(0);
    auto *scelta = new ComboBox(&h.window, QStringLiteral("CB_CONTROLLO"));
    h.rows->addRow(QStringLiteral("Controllo"), scelta);
    auto *data = new DateEdit(&h.window, QStringLiteral("ME_DATAELA"));
    data->setFixedWidth(widthForChars(data, 8));
    h.rows->addRow(QStringLiteral("Data di elaborazione"), data);
    arrangeWindow(&h.window);
    showActive(&h.window);
    scelta->addItems({QStringLiteral("tutti i dati"), QStringLiteral("solo ABI e CAB")});
    scelta->setCurrentIndex(0);
    data->setDate(QDate(2026, 12, 31));
    h.window.resize(100, h.window.height());
    pump();
    EXPECT_GE(scelta->width(), widthForText(scelta, QStringLiteral("solo ABI e CAB")));
    EXPECT_TRUE(textFitFaults(&h.window).isEmpty()) << textFitFaults(&h.window).join('\n').toStdString();
}

// A grid in a row of a field grid (nested in the row's own layout, as the
// master-data frame builds it) takes the width the row leaves; a field
// keeps its own.
TEST(LayoutKit, AGridInARowTakesTheRowsWidth)
{
    QWidget w;
    auto *g = new QGridLayout(&w);
    markFieldGrid(g);
    auto *campo = new QLineEdit(&w);
    campo->setObjectName(QStringLiteral("ED_NOME"));
    campo->setMaxLength(10);
    auto *riga_campo = new QHBoxLayout;
    riga_campo->addWidget(campo);
    riga_campo->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Nome"), &w), 0, 0);
    g->addLayout(riga_campo, 0, 1);
    auto *vista = new QTreeView(&w);
    auto *riga_vista = new QHBoxLayout;
    riga_vista->addWidget(vista);
    g->addWidget(new QLabel(QString(), &w), 1, 0);
    g->addLayout(riga_vista, 1, 1);
    arrangeWindow(&w);
    showActive(&w);
    w.resize(1000, 400);
    pump();
    EXPECT_GT(vista->width(), 700);
    EXPECT_LT(campo->width(), 400);
}

// A value label that ignores its text (a held description) in a row that
// ends in a stretch gets its width, not drawn over the next one; captions
// and values a frame placed over each other are named.
TEST(LayoutKit, ValuesAreNotDrawnOverCaptions)
{
    QWidget w;
    auto *g = new QGridLayout(&w);
    auto *riga = new QHBoxLayout;
    QLabel *valori[3];
    for (int i = 0; i < 3; ++i) {
        valori[i] = new QLabel(&w);
        valori[i]->setObjectName(QStringLiteral("LB_D_VALORE%1").arg(i));
        valori[i]->setMinimumWidth(110);
        valori[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        riga->addWidget(valori[i]);
    }
    riga->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Totale"), &w), 0, 0);
    g->addLayout(riga, 0, 1);
    arrangeWindow(&w);
    showActive(&w);
    for (QLabel *l : valori)
        l->setText(QStringLiteral("9.999.999,99"));
    w.resize(800, 100);
    pump();
    EXPECT_TRUE(layoutFaults(&w).isEmpty()) << layoutFaults(&w).join('\n').toStdString();
    EXPECT_GE(valori[1]->x(), valori[0]->geometry().right());

    QWidget sopra;
    sopra.resize(400, 100);
    auto *didascalia = new QLabel(QStringLiteral("Impegnato Produzione :"), &sopra);
    didascalia->setGeometry(100, 10, 150, 20);
    auto *giacenza = new QLabel(QStringLiteral("1.234,000"), &sopra);
    giacenza->setObjectName(QStringLiteral("LB_D_GIACENZA"));
    giacenza->setGeometry(20, 10, 120, 20); // its text reaches under the caption
    giacenza->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showActive(&sopra);
    EXPECT_EQ(layoutFaults(&sopra), QStringList{QStringLiteral("QLabel overlaps LB_D_GIACENZA")});
    // Left-aligned, its text ends before the caption: no fault.
    giacenza->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_TRUE(layoutFaults(&sopra).isEmpty()) << layoutFaults(&sopra).join('\n').toStdString();
}

TEST(LayoutKit, AHiddenToolBarButtonIsNoFaultAShownOneOutsideIs)
{
    QWidget w;
    auto *v = new QVBoxLayout(&w);
    auto *bar = new QWidget(&w);
    markToolBar(bar);
    v->addWidget(bar);
    auto *shown = new ToolButton(QStringLiteral(" F10 - Salva"), bar, QStringLiteral("TB_CONF"));
    shown->setGeometry(0, 0, 80, 24);
    auto *hidden = new ToolButton(QStringLiteral(" F3 - Elimina"), bar, QStringLiteral("TB_ELIMINA"));
    hidden->setGeometry(900, 0, 80, 24);
    hidden->setVisible(false);
    w.resize(400, 100);
    showActive(&w);
    EXPECT_FALSE(layoutFaults(&w).join('\n').contains(QStringLiteral("TB_ELIMINA")));
    hidden->setVisible(true);
    pump();
    EXPECT_TRUE(layoutFaults(&w).join('\n').contains(QStringLiteral("TB_ELIMINA")));
    // A loose tool button elsewhere is drawn as a button; on the bar it stays flat.
    auto *caption = new ToolButton(QStringLiteral("Nuovo cliente"), &w, QStringLiteral("BTR_NEWCLI"));
    v->addWidget(caption);
    w.setProperty("vornArranged", QVariant());
    arrangeWindow(&w);
    EXPECT_FALSE(caption->autoRaise());
    EXPECT_TRUE(shown->autoRaise());
}

TEST(LayoutKit, ToolRowPutsWhatDoesNotFitInTheOverflowMenu)
{
    QWidget w;
    auto *v = new QVBoxLayout(&w);
    auto *bar = new QWidget(&w);
    auto *row = new ToolRowLayout(bar);
    v->addWidget(bar);
    v->addStretch(1);
    std::vector<ToolButton *> buttons;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        auto *b =
            new ToolButton(QStringLiteral(" F%1 - Comando lungo %1").arg(i + 1), bar, QStringLiteral("TB_%1").arg(i));
        row->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, &w, [&clicks, i] { clicks += 100 + i; });
        buttons.push_back(b);
    }
    buttons[9]->setVisible(false); // hidden by its form: never offered
    buttons[8]->setEnabled(false);
    w.resize(400, 120);
    showActive(&w);
    ASSERT_TRUE(row->overflowButton()->isVisible());
    EXPECT_FALSE(ToolRowLayout::inOverflow(buttons[0]));
    EXPECT_TRUE(ToolRowLayout::inOverflow(buttons[7]));
    // The buttons keep their own state; the window may be narrower than the row.
    EXPECT_TRUE(buttons[7]->isVisible());
    EXPECT_LT(w.minimumSizeHint().width(), row->sizeHint().width());
    EXPECT_TRUE(layoutFaults(&w).isEmpty()) << layoutFaults(&w).join('\n').toStdString();

    QMenu *menu = row->overflowButton()->menu();
    emit menu->aboutToShow();
    QStringList offered;
    for (QAction *a : menu->actions())
        offered << a->text();
    EXPECT_TRUE(offered.contains(QStringLiteral("F8 - Comando lungo 8")));
    EXPECT_FALSE(offered.contains(QStringLiteral("F10 - Comando lungo 10")));
    for (QAction *a : menu->actions()) {
        if (a->text() == QStringLiteral("F9 - Comando lungo 9")) {
            EXPECT_FALSE(a->isEnabled());
        }
        if (a->text() == QStringLiteral("F8 - Comando lungo 8"))
            a->trigger();
    }
    EXPECT_EQ(clicks, 107);

    // Wide enough: everything on the row, no overflow.
    w.resize(3000, 120);
    pump();
    EXPECT_FALSE(row->overflowButton()->isVisible());
    EXPECT_FALSE(ToolRowLayout::inOverflow(buttons[7]));
}

// A form whose contents widen it once shown (a long text loaded) is moved
// back inside the screen instead of running off its right edge.
TEST(LayoutKit, AFormThatGrowsOnceShownStaysOnScreen)
{
    FunctionForm f;
    auto *v = new QVBoxLayout(&f);
    auto *e = new QLineEdit(&f);
    v->addWidget(e);
    f.resize(300, 100);
    showActive(&f);
    QScreen *s = f.screen();
    ASSERT_NE(s, nullptr);
    const QRect area = s->availableGeometry();
    f.move(area.right() - 320, area.top());
    pump();
    e->setMinimumWidth(area.width() / 2);
    pump();
    ASSERT_GT(f.width(), 300);
    EXPECT_TRUE(area.contains(f.frameGeometry())) << f.frameGeometry().x() << "," << f.frameGeometry().width();
    // Growing within the screen leaves the form where the user put it.
    f.move(area.left() + 10, area.top() + 10);
    pump();
    e->setMinimumWidth(area.width() / 2 + 20);
    pump();
    EXPECT_EQ(f.pos(), QPoint(area.left() + 10, area.top() + 10));
}

// A range's start and end stand on one row, the start on the left, however
// the rows before them fall into the columns; the other rows keep their
// reading order.
TEST(LayoutKit, ARangeStandsOnOneRowStartFirst)
{
    const struct
    {
        const char *nome;
        QStringList righe;
    } casi[] = {
        {"after one row",
         {"Data elaborazione", "Data iniziale", "Data finale", "Numero iniziale", "Numero finale", "Stato",
          "Data inizio trasferta", "Data fine trasferta"}},
        {"at the start", {"Codice iniziale", "Codice finale", "Gruppo", "Data iniziale", "Data finale"}},
    };
    for (const auto &c : casi) {
        QWidget window;
        auto *rows = new QFormLayout(&window);
        std::vector<QLineEdit *> campi;
        for (const QString &r : c.righe) {
            auto *e = new QLineEdit(&window);
            e->setMaxLength(10);
            rows->addRow(r, e);
            campi.push_back(e);
        }
        arrangeWindow(&window);
        showActive(&window);
        for (size_t i = 0; i + 1 < campi.size(); ++i) {
            const QString a = c.righe[qsizetype(i)], b = c.righe[qsizetype(i + 1)];
            const QRect x = inWindowRect(campi[i]), y = inWindowRect(campi[i + 1]);
            if ((a.contains(QLatin1String("inizial")) || a.contains(QLatin1String("inizio"))) &&
                (b.contains(QLatin1String("final")) || b.contains(QLatin1String("fine")))) {
                EXPECT_LT(std::abs(x.center().y() - y.center().y()), 4) << c.nome << ": " << a.toStdString();
                EXPECT_LT(x.right(), y.left()) << c.nome << ": " << a.toStdString();
            }
        }
        EXPECT_TRUE(layoutFaults(&window).isEmpty()) << layoutFaults(&window).join('\n').toStdString();
        EXPECT_TRUE(tabOrderFaults(&window).isEmpty()) << tabOrderFaults(&window).join('\n').toStdString();
    }
}

// A window the window manager has not framed yet stands where its client
// area is put, the title bar to come above it: it is placed with that
// frame, so the title bar and the bottom edge stay on the screen (too tall,
// it shrinks by the frame too).
TEST(LayoutKit, AnUnframedWindowKeepsItsFutureFrameOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize cornice(8, 36); // borders of 4, a title bar of 28
    const struct
    {
        QRect prima;
        bool adatta;
    } casi[] = {
        {QRect(area.left() + 10, area.top() + 40, 600, area.height() + 200), true},
        {QRect(area.left() + 10, area.top() + 10, 600, 300), false},
        {QRect(area.left() + 10, area.bottom() - 100, 600, 300), false},
    };
    for (const auto &c : casi) {
        QWidget w;
        w.setMinimumSize(100, 100);
        w.setGeometry(c.prima);
        keepOnScreenFramed(&w, c.adatta, cornice, false);
        const QRect cliente = w.geometry();
        EXPECT_GE(cliente.top() - 32, area.top()) << c.prima.y();
        EXPECT_LE(cliente.bottom() + 4, area.bottom()) << c.prima.y();
        EXPECT_EQ(w.width(), 600);
    }
    // Offscreen windows get no frame: nothing is added.
    QWidget w;
    EXPECT_EQ(expectedFrame(&w), QSize(0, 0));
}
