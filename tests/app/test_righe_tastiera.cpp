// The line grids of the document forms driven from the keyboard alone: a
// new line opens on its article code with its kind set (the warehouse
// setting DISCOTRA "S"; without it, on the kind), Enter runs code ->
// quantity -> price -> the next line, Insert adds a line (and the grid says
// so), and keys typed before the next cell is open reach it.

#include "app_fixture.h"

#include "lib/schema/installation.h"

#include "documents/banco/u_gesric.h"
#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/u_gesfof.h"
#include "documents/fornitori/u_gesorf.h"
#include "documents/magazzino/u_gesmov.h"
#include "documents/ordini/u_gesorc.h"
#include "documents/ordini/u_gespre.h"
#include "documents/vendite/u_gesddt.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "support/ui_helpers.h"
#include "workshop/u_gesoff.h"
#include "workshop/u_gestag.h"

#include "../lib/documenti/ddt_fixture.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>

#include <cstring>
#include <functional>
#include <utility>

using namespace vorn;
using namespace vorn::test;

namespace {

// Over the transport documents' records (customer 1/7 MARIO BIANCHI,
// supplier 40/3, A1 "VITE 6X40" VAT 22 at 9,50): the causals of an
// invoice, a receipt, an unload to a customer, an order and a job sheet,
// and the year's counters.
struct Dati_righe : Dati_ddt
{
    Tabella tab_auv;
    uint32_t fattura = 0, ricevuta = 0, scarico = 0, ordine = 0, scheda = 0;

    Dati_righe()
    {
        apriTabella(tab_auv, QStringLiteral("TAB_AUV"));
        for (int anno : {2025, QDate::currentDate().year()})
            aggiungi(tab_auv, {{"ANNO", anno}, {"AU_NUM1", 1}, {"AU_NUM2", 1}});
        const auto causale = [this](Valori v) { return aggiungi(causali, v); };
        fattura = causale({{"DESC", QStringLiteral("FATTURA")},
                           {"TIPO", QStringLiteral("F")},
                           {"CLI_FOR", QStringLiteral("C")},
                           {"GIACENZA", QStringLiteral("-")},
                           {"CONTA_DC", 1}});
        ricevuta = causale({{"DESC", QStringLiteral("RICEVUTA")},
                            {"TIPO", QStringLiteral("I")},
                            {"CLI_FOR", QStringLiteral("C")},
                            {"GIACENZA", QStringLiteral("-")},
                            {"CONTA_DC", 2}});
        scarico = causale({{"DESC", QStringLiteral("SCARICO A CLIENTE")},
                           {"TIPO", QStringLiteral("S")},
                           {"CLI_FOR", QStringLiteral("C")},
                           {"SCA_QTA", QStringLiteral("+")},
                           {"GIACENZA", QStringLiteral("-")}});
        ordine = causale({{"DESC", QStringLiteral("ORDINE CLIENTE")},
                          {"TIPO", QStringLiteral("O")},
                          {"CLI_FOR", QStringLiteral("C")}});
        scheda = causale({{"DESC", QStringLiteral("SCHEDA OFFICINA")}, {"TIPO", QStringLiteral("T")}});
        modifica(articoli, a1, {{"GIACENZA", 100}});
        // New movement lines start on the code only by the warehouse setting.
        modifica(tab_mag, 1, {{"DISCOTRA", QStringLiteral("S")}});
        for (Tabella *t : {&causali, &articoli, &tab_mag})
            t->Unlock(0);
    }
};

// One document form: opened on a new document and taken to its lines.
struct Modulo
{
    const char *nome;
    const char *quantita; // the quantity field of its lines
    std::function<DocumentLineGrid *(const Dati_righe &)> apri;
};

class RigheDaTastiera : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        dati = std::make_unique<Dati_righe>();
    }
    void TearDown() override
    {
        for (DocumentForm *f :
             std::initializer_list<DocumentForm *>{FM_GESDDT, FM_GESFAT, FM_GESRIC, FM_GESMOV, FM_GESORC, FM_GESPRE,
                                                   FM_GESORF, FM_GESFOF, FM_GESOFF, FM_GESTAG})
            if (f) {
                f->Domanda_uscita_attiva = false;
                f->close();
            }
        pump();
        dati.reset();
        AppFixture::TearDown();
    }
    static void campo(QWidget *w, const QString &testo) { enterField(w, testo); }
    // The form shown and active, its header typed, F9 to its lines.
    template <class F> static F *nuovo(F *&slot, const std::function<void(F *)> &testata)
    {
        ui::openForm(slot);
        F *f = slot;
        if (!f)
            return nullptr;
        showActive(f);
        testata(f);
        press(QApplication::focusWidget(), Qt::Key_F9);
        pump();
        return f->Nel_corpo() ? f : nullptr;
    }
    static std::vector<Modulo> moduli()
    {
        const auto cliente = [](auto *f) {
            campo(f->AE_MMCC, QStringLiteral("1"));
            campo(f->AE_SSSS, QStringLiteral("7"));
        };
        const auto fornitore = [](auto *f) {
            campo(f->AE_MMCC, QStringLiteral("40"));
            campo(f->AE_SSSS, QStringLiteral("3"));
        };
        const QDate data(2025, 3, 10);
        return {
            {"TFM_GESDDT", "QTA",
             [=](const Dati_righe &e) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESDDT>(FM_GESDDT, [&](TFM_GESDDT *f) {
                     f->ME_DATA->setDate(data);
                     campo(f->AE_CODCAUSA, QString::number(e.vendita));
                     cliente(f);
                 });
                 return f ? f->DBG_BOL : nullptr;
             }},
            {"TFM_GESFAT", "QTA",
             [=](const Dati_righe &e) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESFAT>(FM_GESFAT, [&](TFM_GESFAT *f) {
                     f->ME_DATA->setDate(data);
                     campo(f->AE_CODCAUSA, QString::number(e.fattura));
                     cliente(f);
                 });
                 return f ? f->DBG_FAT : nullptr;
             }},
            {"TFM_GESRIC", "QTA",
             [=](const Dati_righe &e) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESRIC>(FM_GESRIC, [&](TFM_GESRIC *f) {
                     campo(f->AE_CODCAUSA, QString::number(e.ricevuta));
                     cliente(f);
                 });
                 return f ? f->DBG_FAT : nullptr;
             }},
            {"TFM_GESMOV", "QTA",
             [=](const Dati_righe &e) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESMOV>(FM_GESMOV, [&](TFM_GESMOV *f) {
                     f->ME_DATA_REG->setDate(data);
                     campo(f->AE_CAUSALE, QString::number(e.scarico));
                     cliente(f);
                     f->CB_DEP_ESCE->setCurrentIndex(1);
                 });
                 return f ? f->DBG_MOV : nullptr;
             }},
            {"TFM_GESORC", "QTAORD",
             [=](const Dati_righe &e) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESORC>(FM_GESORC, [&](TFM_GESORC *f) {
                     f->ME_DATA->setDate(data);
                     campo(f->AE_CODCAUSA, QString::number(e.ordine));
                     cliente(f);
                 });
                 return f ? f->DBG_ORD : nullptr;
             }},
            {"TFM_GESPRE", "QTA",
             [=](const Dati_righe &) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESPRE>(FM_GESPRE, [&](TFM_GESPRE *f) {
                     f->ME_DATA->setDate(data);
                     cliente(f);
                 });
                 return f ? f->DBG_ORD : nullptr;
             }},
            {"TFM_GESORF", "QTAORD",
             [=](const Dati_righe &) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESORF>(FM_GESORF, [&](TFM_GESORF *f) {
                     f->ME_DATA->setDate(data);
                     fornitore(f);
                 });
                 return f ? f->DBG_ORD : nullptr;
             }},
            {"TFM_GESFOF", "QTA",
             [=](const Dati_righe &) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESFOF>(FM_GESFOF, [&](TFM_GESFOF *f) {
                     f->ME_DATA->setDate(data);
                     fornitore(f);
                 });
                 return f ? f->DBG_ORD : nullptr;
             }},
            {"TFM_GESOFF", "QTA",
             [=](const Dati_righe &e) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESOFF>(FM_GESOFF, [&](TFM_GESOFF *f) {
                     f->ME_DATA->setDate(data);
                     campo(f->AE_CODCAUSA, QString::number(e.scheda));
                     cliente(f);
                 });
                 return f ? f->DBG_ORD : nullptr;
             }},
            {"TFM_GESTAG", "QTA",
             [=](const Dati_righe &) -> DocumentLineGrid * {
                 auto *f = nuovo<TFM_GESTAG>(FM_GESTAG, [&](TFM_GESTAG *f) {
                     f->ME_DATA->setDate(data);
                     cliente(f);
                 });
                 return f ? f->DBG_ORD : nullptr;
             }},
        };
    }
    // A field of a line of the grid's work table.
    static QString testo(DocumentLineGrid *g, int riga, const char *campo)
    {
        Table &t = *g->table();
        t.Go(uint32_t(riga + 1));
        return t.GetTrimString(campo);
    }
    static double numero(DocumentLineGrid *g, int riga, const char *campo)
    {
        Table &t = *g->table();
        t.Go(uint32_t(riga + 1));
        return t.GetDouble(campo);
    }
    // The field of the current cell.
    static QString campo_corrente(DocumentLineGrid *g)
    {
        const QModelIndex i = g->currentIndex();
        return i.isValid() ? g->gridModel()->columns()[size_t(i.column())].field : QString();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    std::unique_ptr<Dati_righe> dati;
};

} // namespace

// Insert opens the first line on its code with the form's kind; typing the
// code, Enter, the quantity, Enter, the price and Enter fills that line and
// opens the next one on its code, the same on every form.
TEST_F(RigheDaTastiera, CodeQuantityPriceThenTheNextLineOnEveryForm)
{
    for (const Modulo &m : moduli()) {
        SCOPED_TRACE(m.nome);
        DocumentLineGrid *g = m.apri(*dati);
        ASSERT_NE(g, nullptr) << ultimo().toStdString();
        ASSERT_EQ(g->rowCount(), 0);
        g->setFocus();
        press(g, Qt::Key_Insert);
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(campo_corrente(g), QStringLiteral("ARTICOLO"));
        EXPECT_EQ(testo(g, 0, "TIPO"), QStringLiteral("A"));

        type(nullptr, QStringLiteral("A1"));
        press(nullptr, Qt::Key_Return);
        pump();
        EXPECT_EQ(campo_corrente(g), QString::fromLatin1(m.quantita)) << ultimo().toStdString();
        type(nullptr, QStringLiteral("3"));
        press(nullptr, Qt::Key_Return);
        pump();
        EXPECT_EQ(campo_corrente(g), QStringLiteral("PREZZO"));
        type(nullptr, QStringLiteral("12,5"));
        press(nullptr, Qt::Key_Return);
        pump();

        // 3 x A1 at 12,50 on the first line; the second open on its code.
        EXPECT_EQ(testo(g, 0, "ARTICOLO"), QStringLiteral("A1"));
        EXPECT_EQ(testo(g, 0, "DESC"), QStringLiteral("VITE 6X40"));
        EXPECT_DOUBLE_EQ(numero(g, 0, m.quantita), 3);
        EXPECT_DOUBLE_EQ(numero(g, 0, "PREZZO"), 12.5);
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->currentIndex().row(), 1);
        EXPECT_EQ(campo_corrente(g), QStringLiteral("ARTICOLO"));
        EXPECT_FALSE(g->editorOpen());
        EXPECT_EQ(testo(g, 1, "TIPO"), QStringLiteral("A"));
        auto *f = dynamic_cast<DocumentForm *>(g->window());
        ASSERT_NE(f, nullptr);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// Without the warehouse setting (DISCOTRA blank) every form opens its new
// lines on the kind, the causal's one set: Enter takes it to the code, and
// the line's end opens the next one on its kind again.
TEST_F(RigheDaTastiera, WithoutTheSettingNewLinesOpenOnTheKindOnEveryForm)
{
    modifica(dati->tab_mag, 1, {{"DISCOTRA", QString()}});
    dati->tab_mag.Unlock(0);
    for (const Modulo &m : moduli()) {
        SCOPED_TRACE(m.nome);
        DocumentLineGrid *g = m.apri(*dati);
        ASSERT_NE(g, nullptr) << ultimo().toStdString();
        g->setFocus();
        press(g, Qt::Key_Insert);
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(campo_corrente(g), QStringLiteral("TIPO"));
        EXPECT_EQ(testo(g, 0, "TIPO"), QStringLiteral("A"));
        press(nullptr, Qt::Key_Return);
        pump();
        EXPECT_EQ(campo_corrente(g), QStringLiteral("ARTICOLO"));
        for (const char *t : {"A1", "3", "12,5"}) {
            type(nullptr, QString::fromLatin1(t));
            press(nullptr, Qt::Key_Return);
            pump();
        }
        EXPECT_DOUBLE_EQ(numero(g, 0, m.quantita), 3);
        EXPECT_DOUBLE_EQ(numero(g, 0, "PREZZO"), 12.5);
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->currentIndex().row(), 1);
        EXPECT_EQ(campo_corrente(g), QStringLiteral("TIPO"));
        auto *f = dynamic_cast<DocumentForm *>(g->window());
        ASSERT_NE(f, nullptr);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}

// Insert adds a line after the last one wherever the cursor stands, the
// lines' menu offers it first with its key, and it adds one the same way.
TEST_F(RigheDaTastiera, InsertAddsALineAtTheEndAndTheMenuSaysHow)
{
    TFM_GESDDT *f = nuovo<TFM_GESDDT>(FM_GESDDT, [this](TFM_GESDDT *f) {
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(dati->vendita));
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QStringLiteral("7"));
    });
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    DocumentLineGrid *g = f->DBG_BOL;
    // The empty grid shows the key in its free room.
    const QImage con = g->viewport()->grab().toImage();
    const QString hint = std::exchange(g->hint, QString());
    const QImage senza = g->viewport()->grab().toImage();
    g->hint = hint;
    EXPECT_EQ(hint, QStringLiteral("INS - Nuova Riga"));
    EXPECT_NE(con, senza);
    g->setFocus();
    press(g, Qt::Key_Insert);
    type(nullptr, QStringLiteral("A1"));
    press(nullptr, Qt::Key_Return);
    pump();
    ASSERT_EQ(testo(g, 0, "ARTICOLO"), QStringLiteral("A1"));

    // From the first line's quantity: a second line, at the end.
    g->goToRow(0, g->Colonna_campo(QStringLiteral("QTA")));
    press(g, Qt::Key_Insert);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(campo_corrente(g), QStringLiteral("ARTICOLO"));
    EXPECT_EQ(testo(g, 0, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_TRUE(testo(g, 1, "ARTICOLO").isEmpty());
    EXPECT_EQ(testo(g, 1, "TIPO"), QStringLiteral("A"));

    // The menu's first item, with its key.
    ASSERT_FALSE(f->MENU_RIGHE->actions().isEmpty());
    QAction *nuova = f->MENU_RIGHE->actions().constFirst();
    EXPECT_EQ(nuova->text(), QStringLiteral("INS - Nuova Riga"));
    g->goToRow(0, g->Colonna_campo(QStringLiteral("DESC")));
    nuova->trigger();
    pump();
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(campo_corrente(g), QStringLiteral("ARTICOLO"));

    // Not while a cell is being typed: the key stays the editor's.
    type(nullptr, QStringLiteral("A"));
    ASSERT_TRUE(g->editorOpen());
    press(g, Qt::Key_Insert);
    EXPECT_EQ(g->rowCount(), 3);
}

// Keys typed after Enter, before the next cell is open, reach that cell:
// right after the Enter (the move not made yet) and while the code's
// lookup is open; a code refused stays typed in its cell. On two forms of
// different families.
TEST_F(RigheDaTastiera, KeysTypedBeforeTheNextCellOpensReachIt)
{
    const std::vector<Modulo> tutti = moduli();
    for (const Modulo &m : tutti) {
        if (std::strcmp(m.nome, "TFM_GESDDT") != 0 && std::strcmp(m.nome, "TFM_GESORC") != 0)
            continue;
        SCOPED_TRACE(m.nome);
        DocumentLineGrid *g = m.apri(*dati);
        ASSERT_NE(g, nullptr) << ultimo().toStdString();
        g->setFocus();
        press(g, Qt::Key_Insert);
        // The articles list: nothing chosen unless the step says so.
        const auto lista = Ganci_lib().liste.articoli;
        int liste = 0;
        std::function<int()> scelta = [] { return 0; };
        Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
            ++liste;
            return scelta();
        };

        // "A1", Enter and "4" sent at once, nothing run in between.
        type(nullptr, QStringLiteral("A1"));
        for (auto [tasto, testo] : {std::pair{Qt::Key_Return, ""}, {Qt::Key_4, "4"}}) {
            QKeyEvent giu(QEvent::KeyPress, tasto, Qt::NoModifier, QString::fromLatin1(testo));
            QApplication::sendEvent(QApplication::focusWidget(), &giu);
            QKeyEvent su(QEvent::KeyRelease, tasto, Qt::NoModifier, QString::fromLatin1(testo));
            QApplication::sendEvent(QApplication::focusWidget(), &su);
        }
        pump();
        EXPECT_EQ(liste, 0);
        EXPECT_EQ(testo(g, 0, "ARTICOLO"), QStringLiteral("A1"));
        EXPECT_EQ(campo_corrente(g), QString::fromLatin1(m.quantita));
        ASSERT_TRUE(g->editorOpen());
        EXPECT_EQ(g->editorText(), QStringLiteral("4"));
        press(nullptr, Qt::Key_Return);
        pump();
        EXPECT_DOUBLE_EQ(numero(g, 0, m.quantita), 4);
        press(nullptr, Qt::Key_Return); // the price as it is: the next line
        pump();
        ASSERT_EQ(g->rowCount(), 2);

        // An unknown code opens the articles list; "7" and Enter typed
        // while it is open, A1 chosen: the quantity gets 7.
        scelta = [this] {
            type(nullptr, QStringLiteral("7"));
            press(nullptr, Qt::Key_Return);
            return int(dati->a1);
        };
        type(nullptr, QStringLiteral("ZZ"));
        press(nullptr, Qt::Key_Return);
        pump(10); // the held keys go one event round after another
        EXPECT_EQ(liste, 1);
        EXPECT_EQ(testo(g, 1, "ARTICOLO"), QStringLiteral("A1"));
        EXPECT_DOUBLE_EQ(numero(g, 1, m.quantita), 7);
        EXPECT_EQ(campo_corrente(g), QStringLiteral("PREZZO"));
        EXPECT_FALSE(g->editorOpen());

        // A code not found and nothing chosen: the cell keeps what was
        // typed, open for the user to mend it.
        scelta = [] { return 0; };
        press(nullptr, Qt::Key_Return);
        pump();
        ASSERT_EQ(g->rowCount(), 3);
        type(nullptr, QStringLiteral("ZZ"));
        press(nullptr, Qt::Key_Return);
        pump(10);
        Ganci_lib().liste.articoli = lista;
        EXPECT_EQ(liste, 2);
        EXPECT_EQ(g->currentIndex().row(), 2);
        EXPECT_EQ(campo_corrente(g), QStringLiteral("ARTICOLO"));
        ASSERT_TRUE(g->editorOpen());
        EXPECT_EQ(g->editorText(), QStringLiteral("ZZ"));
        EXPECT_TRUE(testo(g, 2, "ARTICOLO").isEmpty());
        press(nullptr, Qt::Key_Escape);

        auto *f = dynamic_cast<DocumentForm *>(g->window());
        ASSERT_NE(f, nullptr);
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
    }
}
