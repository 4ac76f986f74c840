// The supplier orders by number on the real widgets: the open state that
// takes blank states too, the expected and actual delivery ranges, the
// order's header on "Dati Ordine", the lines and the printout.

#include "reports/per_numero/u_ssordfnum.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fills the tables with four orders and then opens the form through the shared list fixture. The
// base is constructed before the work area member, so opening has to wait for apri() at the end of
// this constructor, when both the area and the rows exist.
struct Ambiente_fornitori : Lista_numero_prova<TFM_SSORDFNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};

    Ambiente_fornitori()
    {
        Tabella fornitor, ordfor, ordmovf, condpag;
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Verdi srl")}});
        // Adds one order header. The number is also the day in March, so it must stay between 1
        // and 31. VAT and total follow from the net amount: 100 gives 22 and 122.
        auto ordine = [&](int n, const char *stato, double timp, QDate eff, const char *pagato) {
            Valori v{{"NUMERO", n},
                     {"DATA", QDate(2025, 3, n)},
                     {"STATO", QString::fromLatin1(stato)},
                     {"MMCC", 60},
                     {"SSSS", 1},
                     {"PAGAMENTO", 1},
                     {"DATACON", QDate(2025, 4, 10)},
                     {"TIMP", timp},
                     {"TIVA", timp * 0.22},
                     {"TGEN", timp * 1.22},
                     {"PAGATO", QString::fromLatin1(pagato)},
                     {"VSRIF", QStringLiteral("Corriere Rapido")}};
            // An order without an actual delivery leaves the field unset. Passing {} makes a null
            // QDate, which is not valid; the filter and sorting cases depend on such rows.
            if (eff.isValid())
                v.emplace_back("DATAEFF", eff);
            aggiungi(ordfor, v);
        };
        // The four orders differ in state, with 3 blank and 4 evaded. Only 2 and 4 have an actual
        // delivery, on 12.04 and 20.03, and only 1 is paid.
        ordine(1, "I", 100, {}, "S");
        ordine(2, "P", 50, QDate(2025, 4, 12), "");
        ordine(3, " ", 10, {}, "");
        ordine(4, "E", 20, QDate(2025, 3, 20), "");
        // The only order line belongs to order 1: 40 ordered less 12,5 delivered leaves the 27,5
        // checked as RESIDUO, and 40 at 2,5 gives the header's 100.
        aggiungi(ordmovf, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 3, 1)},
                           {"DETTAGLIO", 1},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QStringLiteral("BULLONE")},
                           {"DESC", QStringLiteral("BULLONE M8")},
                           {"QTAORD", 40},
                           {"QTACONS", 12.5},
                           {"PREZZO", 2.5},
                           {"IMPORTO", 100}});
        apri();
    }
};

} // namespace

TEST(Ssordfnum, StatiEConsegne)
{
    Ambiente_fornitori a;
    TFM_SSORDFNUM &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // Confirming with the defaults applies no filter that drops an order, so this first run lists
    // all four.
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{"1", "2", "3", "4"}));
    // 122 + 61 + 12,20 + 24,40.
    EXPECT_EQ(a.piede("TGEN"), QStringLiteral("219,60"));
    EXPECT_EQ(a.valori("DESCCOND", true).at(0), QStringLiteral("RIMESSA DIRETTA"));
    // No causal is chosen here: the payments' work table alone.
    const QDir comune(Sessione_corrente().Area_comune_2);
    EXPECT_TRUE(comune.exists(QStringLiteral("_PAGXORF.DBF")));
    EXPECT_FALSE(comune.exists(QStringLiteral("_CAUXORF.DBF")));

    // One filter or sort setting, with the order numbers expected in the sequence the list shows
    // them.
    struct Caso
    {
        const char *nome;
        std::function<void(TFM_SSORDFNUM &)> imposta;
        QStringList numeri;
    };
    // An order with no actual delivery date fails a range that has a start, but passes one that
    // has only an end: up to 31.03 keeps 1 and 3 beside 4, and drops 2. Sorted by actual delivery,
    // the empty dates come first, then 20.03 and 12.04, hence 1, 3, 4, 2.
    const std::vector<Caso> casi{
        // Every state but evaded: the blank one too.
        {"aperti", [](TFM_SSORDFNUM &x) { x.CB_STATO->setCurrentIndex(3); }, {"1", "2", "3"}},
        {"effettiva dal",
         [](TFM_SSORDFNUM &x) {
             // The start excludes order 4, delivered on 20.03, and leaves order 2. An end is
             // needed as well, because a start alone is refused, as the error cases below check.
             x.ME_DATAEFFINI->setDate(QDate(2025, 4, 1));
             x.ME_DATAEFFFIN->setDate(QDate(2099, 12, 31));
         },
         {"2"}},
        {"effettiva fino al", [](TFM_SSORDFNUM &x) { x.ME_DATAEFFFIN->setDate(QDate(2025, 3, 31)); }, {"1", "3", "4"}},
        {"per consegna effettiva",
         [](TFM_SSORDFNUM &x) { x.CB_ORDINAMENTO->setCurrentIndex(6); },
         {"1", "3", "4", "2"}},
    };
    for (const Caso &c : casi) {
        // Each case starts from the defaults; otherwise the filter of the case before would still
        // narrow the list.
        f.Azzera_variabili();
        c.imposta(f);
        a.conferma();
        ASSERT_TRUE(f.Risultato()) << c.nome << ": " << a.ultimo().toStdString();
        EXPECT_EQ(a.valori("NUMERO"), c.numeri) << c.nome;
    }

    // Pointers to members let one loop run the same checks on the expected and on the actual
    // delivery pair.
    struct Errore
    {
        ui::DateEdit *TFM_SSORDFNUM::*da, *TFM_SSORDFNUM::*a;
        const char *messaggio;
    };
    for (const Errore &e : {Errore{&TFM_SSORDFNUM::ME_DATACONINI, &TFM_SSORDFNUM::ME_DATACONFIN,
                                   "ATTENZIONE ! Selezione date di consegna prevista errata."},
                            Errore{&TFM_SSORDFNUM::ME_DATAEFFINI, &TFM_SSORDFNUM::ME_DATAEFFFIN,
                                   "ATTENZIONE ! Selezione date di consegna effettiva errata."}}) {
        // Reversed, or a start with no end (an empty end is below it).
        for (const QDate fine : {QDate(2025, 4, 1), QDate()}) {
            f.Azzera_variabili();
            (f.*e.da)->setDate(QDate(2025, 5, 1));
            (f.*e.a)->setDate(fine);
            a.conferma();
            EXPECT_FALSE(f.Risultato());
            EXPECT_EQ(a.ultimo(), QString::fromUtf8(e.messaggio));
        }
    }
}

TEST(Ssordfnum, DatiOrdineERighe)
{
    Ambiente_fornitori a;
    TFM_SSORDFNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    Lista_selezione *d = f.Dettaglio();
    ASSERT_EQ(d->Righe().rowCount(), 1);
    // The lines grid follows the current row of the list, which is order 1 after a confirmation.
    // The column is looked up by its field name, so the check does not depend on its position.
    const QModelIndex residuo = d->griglia->gridModel()->index(0, d->Colonna(QStringLiteral("RESIDUO")));
    EXPECT_EQ(residuo.data().toString(), QStringLiteral("27,5"));
    EXPECT_EQ(f.AE_NUMERO->text(), QStringLiteral("1"));
    EXPECT_EQ(f.LB_D_STATO->text(), QStringLiteral("* Inserito *"));
    EXPECT_EQ(f.Campo_vista(QStringLiteral("ED_FORNITORE"))->text(), QStringLiteral("Verdi srl"));
    EXPECT_EQ(f.Campo_vista(QStringLiteral("ED_VSRIF"))->text(), QStringLiteral("Corriere Rapido"));
    EXPECT_EQ(f.Campo_vista(QStringLiteral("ME_DATACON"))->text(), QStringLiteral("10.04.2025"));
    EXPECT_EQ(f.LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    // "S" reads as Si; the empty value of order 3 reads as No further down.
    EXPECT_EQ(f.CB_PAGATO->currentText(), QStringLiteral("Si"));
    // The blank state shows no text; no lines.
    ui::DataGrid *lis = f.Lista()->griglia;
    // Rows count from zero, so row 2 is order 3. The events must run before the header fields and
    // the lines are read again.
    lis->setCurrentIndex(lis->gridModel()->index(2, 0));
    pump();
    EXPECT_EQ(f.AE_NUMERO->text(), QStringLiteral("3"));
    EXPECT_EQ(f.LB_D_STATO->text(), QString());
    EXPECT_EQ(f.CB_PAGATO->currentText(), QStringLiteral("No"));
    // Zero rows also shows that the line of order 1 was removed when the selection moved.
    EXPECT_EQ(d->Righe().rowCount(), 0);
    // The page of the header hides the print.
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_DETTAGLIO);
    pump();
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    f.DX_DOCUMENTO->setCurrentWidget(f.Pagina_griglie());
    pump();
    EXPECT_TRUE(f.TB_PRINT->isVisible());
}

TEST(Ssordfnum, StampaDettagliata)
{
    Ambiente_fornitori a;
    QTemporaryDir cartella;
    // The collector must exist before the print button is pressed. It is declared after its
    // folder, so it is destroyed first.
    Stampe_pdf stampe(cartella.path());
    TFM_SSORDFNUM &f = *a.f;
    // The detailed list is chosen before confirming. It is what brings the order line into the
    // print, with its description and the 12,5 delivered.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA ORDINI FORNITORI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("BULLONE M8")));
    EXPECT_TRUE(t.contains(QStringLiteral("12,5")));
    EXPECT_TRUE(t.contains(QStringLiteral("219,60")));
    // This text is expected although the run sets no delivery range.
    EXPECT_TRUE(t.contains(QStringLiteral("Da Consegna effettiva")));
}

// The list has no year of its own: no year row, no year in the band, and
// the printout's header gets no year label.
TEST(Ssordfnum, SenzaAnnoProprio)
{
    Ambiente_fornitori a;
    TFM_SSORDFNUM &f = *a.f;
    EXPECT_FALSE(f.CBX_ANNO->isVisible());
    // In Qt a child widget is visible only while its parents are, so this also shows that the form
    // is on screen and that the year box is not hidden merely because the window is closed.
    EXPECT_TRUE(f.Image4->isVisible());
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The caption is compared whole, leading blank included, so a year added to it would fail
    // here.
    EXPECT_EQ(f.Lista()->griglia->bands().at(0).caption, QStringLiteral(" Lista ORDINI"));
    EXPECT_FALSE(f.TB_SU->isVisible());
    EXPECT_FALSE(f.TB_GIU->isVisible());
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    // The work area is opened for 2025, so this is the label a list with its own year would print.
    EXPECT_FALSE(stampe.testi.at(0).contains(QStringLiteral("Anno 2025"))) << stampe.testi.at(0).toStdString();
}

// The supplier and job buttons open the generic lists with their own
// columns; no choice empties the pair and puts the focus on its first part.
TEST(Ssordfnum, RicercheFornitoreECommessa)
{
    Ambiente_fornitori a;
    TFM_SSORDFNUM &f = *a.f;
    QString visto;
    // Keeps the hook that was in place, so that it can be put back at the end.
    const auto prima = Ganci_lib().liste.lista;
    // Writes the title and each column as field, caption, width, order and key into one string,
    // then returns 0 for no choice. A column without a key leaves a trailing blank, as after
    // "LOCALITA Località 150 0".
    Ganci_lib().liste.lista = [&visto](Tabella &, const Parametri_lista &p) {
        QStringList t;
        for (const Colonna_lista_generica &k : p.colonne)
            t << k.campo + u' ' + k.didascalia + u' ' + QString::number(k.larghezza) + u' ' +
                     QString::number(k.ordine) + u' ' + k.chiave;
        visto = p.titolo + QStringLiteral(": ") + t.join(u'|');
        return 0;
    };
    // Puts the earlier hook back on every way out, including the return of a failed ASSERT. It is
    // declared after the saved hook and the string, so it is destroyed while both still exist, and
    // the lambda never outlives the string it writes to.
    const struct Ripristino
    {
        decltype(prima) &gancio;
        ~Ripristino() { Ganci_lib().liste.lista = gancio; }
    } ripristino{prima};
    // The focus checks need an active window, since without one QApplication reports no focus
    // widget.
    showActive(&f);
    auto *mmcc = f.findChild<QLineEdit *>(QStringLiteral("AE_MMCC"));
    auto *ssss = f.findChild<QLineEdit *>(QStringLiteral("AE_SSSS"));
    auto *commessa = f.findChild<QLineEdit *>(QStringLiteral("AE_COMMESSA"));
    // Stops the test if a field was not found, because the pointers are used right after.
    ASSERT_TRUE(mmcc && ssss && commessa);
    // Both parts are filled first, so that the empty texts after the search prove a clearing and
    // not just an initial state.
    mmcc->setText(QStringLiteral("60"));
    ssss->setText(QStringLiteral("9"));
    f.findChild<QToolButton *>(QStringLiteral("BTR_FORNITORE"))->click();
    pump();
    EXPECT_EQ(visto, QString::fromUtf8("Fornitori: MMCC MMCC 40 1 STR(°,4)|SSSS SSSS 40 1 STR([1],4)+STR(°,4)|"
                                       "RAG_SOC Fornitore 230 2 UPPER(\"°\")|LOCALITA Località 150 0 "));
    EXPECT_EQ(mmcc->text(), QString());
    EXPECT_EQ(ssss->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), mmcc);
    // Emptied so that a job button that opened nothing could not pass with the supplier's text.
    visto.clear();
    commessa->setText(QStringLiteral("5"));
    f.findChild<QToolButton *>(QStringLiteral("BTR_COMMESSA"))->click();
    pump();
    EXPECT_EQ(visto,
              QString::fromUtf8("Descrizioni Commesse: COMMESSA Numero 70 1 STR(°,7)|DESCRIZION Descrizione 200 0 "));
    // The job has a single field, so that field is both emptied and given the focus.
    EXPECT_EQ(commessa->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), commessa);
}
