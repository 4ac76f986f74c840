// The committed and ordered summaries by article and by vehicle reached
// from the main menu: the sums and values per item worked by hand (the
// header discounts in cascade, free goods, the unrounded vehicle value,
// the supplier's payment discount), the availability with and without the
// ordered quantity, the orderings, the detailed list per customer, the
// delivery window, a typed apostrophe, the print read back from its PDF and
// the templates shipped equal to the built-in layouts.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reports/ordini/u_ssordcresra.h"
#include "reports/ordini/u_ssordcresrm.h"
#include "reports/ordini/u_ssordcrimme.h"
#include "reports/ordini/u_ssordcrimp.h"
#include "reports/ordini/u_ssordfresra.h"
#include "reports/ordini/u_ssordfresrm.h"
#include "reports/ordini/u_ssordfrord.h"
#include "reports/ordini/u_ssordfrorme.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

// Opens the order summary forms from the main menu over one small set of orders, and compares what
// they list, total and print with figures worked by hand. SetUp writes the articles, vehicles,
// partners, order headers and order lines. apri and apri_voce click a menu item and return its
// form, Esegui runs the selection, Righe and Totale read the resulting grid, and stampe collects
// the text of each print. The tests share these rows, so changing one amount or quantity in SetUp
// moves the expected values of many tests.
class MenuRiepiloghiResidui : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Stampe_pdf is given this folder's path, so the folder has to outlive it: it is declared
    // first, and TearDown resets stampe explicitly while the folder still exists.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // Prints load their layout from the models in the source tree. A test with a template of
        // its own points this to a temporary folder before it opens the form.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta, clienti, fornitor, ordcli, ordmovc, ordfor, ordmovf, articoli, mezzi;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // The company table may already hold a record. Then record 1 is changed instead of adding
        // a second one, so the name expected in the print headings is the same either way.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        // Spelling out the first pair lets the compiler deduce the element type of the list; the
        // remaining braces are converted to that type.
        for (auto [t, nome] : {std::pair{&clienti, "CLIENTI"},
                               {&fornitor, "FORNITOR"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&ordfor, "ORDFOR"},
                               {&ordmovf, "ORDMOVF"},
                               {&articoli, "ARTICOLI"},
                               {&mezzi, "MEZZI"}})
            apriTabella(*t, QLatin1String(nome));
        // The stored IMPEGNATO of 7 differs from the 6 still open in the order lines below. The
        // difference shows which figure a summary uses: the committed summary's availability is 10
        // - 6 = 4, not 10 - 7 = 3, while the supplier summaries display the stored 7.
        aggiungi(articoli,
                 {{"CODICE", "VITE"}, {"DESC", "Vite M6"}, {"GIACENZA", 10}, {"ORDINATO", 5}, {"IMPEGNATO", 7}});
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado M6"}, {"GIACENZA", 100}});
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda"}, {"GIACENZA", 2}, {"ORDINATO", 1}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 2}, {"RAG_SOC", "Verdi srl"}});
        aggiungi(fornitor, {{"MMCC", 200}, {"SSSS", 1}, {"RAG_SOC", "Zeta srl"}});
        const QDate d5(2025, 3, 3), d6(2025, 3, 10), d7(2025, 2, 1);
        // Order 5 has the discounts and a delivery date. Order 6 has neither, so it serves for
        // plain amounts and for the handling of a blank delivery date.
        aggiungi(ordcli, {{"NUMERO", 5},
                          {"DATA", d5},
                          {"MMCC", 100},
                          {"SSSS", 1},
                          {"SCONTO1", 10},
                          {"SCONTOPAG", 2.5},
                          {"DATACON", QDate(2025, 3, 20)}});
        aggiungi(ordcli, {{"NUMERO", 6}, {"DATA", d6}, {"MMCC", 100}, {"SSSS", 2}});
        // Writes one order line. NUMERO, DATA, MMCC and SSSS repeat the values of the order's
        // header, and a caller must pass the same ones. QTAORD less QTACONS is what remains open.
        // netto stays 0 unless given.
        auto riga = [](Tabella &t, int numero, const QDate &data, int mmcc, int ssss, int dettaglio, const char *tipo,
                       const char *codice, double qtaord, double qtacons, double importo, const char *um = "PZ",
                       double netto = 0) {
            aggiungi(t, {{"NUMERO", numero},
                         {"DATA", data},
                         {"MMCC", mmcc},
                         {"SSSS", ssss},
                         {"DETTAGLIO", dettaglio},
                         {"TIPO", tipo},
                         {"ARTICOLO", codice},
                         {"UM", um},
                         {"QTAORD", qtaord},
                         {"QTACONS", qtacons},
                         {"IMPORTO", importo},
                         {"IMPNETTO", netto}});
        };
        // 30.00 less 10 % less 2.5 % = 26.325; / 3 * 2 + 0.005 -> 17.55.
        // The entry's net amount: 26.325 -> 26.33; / 3 * 2 + 0.005 -> 17.55.
        riga(ordmovc, 5, d5, 100, 1, 1, "A", "VITE", 3, 1, 30, "PZ", 26.33);
        // Free goods: ten to deliver, no value.
        riga(ordmovc, 5, d5, 100, 1, 2, "A", "DADO", 10, 0, 19.99, "SM");
        // A vehicle: 1000.00 / 2 for the one open, header discounts aside: 500.
        riga(ordmovc, 5, d5, 100, 1, 3, "M", "PANDA", 2, 1, 1000);
        // No discounts: 8.00 for all four.
        riga(ordmovc, 6, d6, 100, 2, 1, "A", "VITE", 4, 0, 8, "PZ", 8);
        // 100.00 / 3 * 2 = 66.666..., unrounded.
        riga(ordmovc, 6, d6, 100, 2, 2, "M", "PANDA", 3, 1, 100, "OM");
        // Fully delivered, so it is left out altogether and not merely counted with nothing open:
        // the VITE totals expected later are 7 ordered and 1 delivered, where this line would have
        // made them 9 and 3.
        riga(ordmovc, 6, d6, 100, 2, 3, "A", "VITE", 2, 2, 20);
        riga(ordmovc, 6, d6, 100, 2, 4, "V", ".2", 1, 0, 50, "PZ", 50);
        // A supplier order with 10 % payment discount: 100.00 -> 90.00 / 4 * 3 = 67.50.
        aggiungi(ordfor, {{"NUMERO", 7}, {"DATA", d7}, {"MMCC", 200}, {"SSSS", 1}, {"SCONTOPAG", 10}});
        // One of four pieces is delivered, leaving three. No net amount is given here, so the
        // expected 67.50 has to come from the full amount and the header's payment discount.
        riga(ordmovf, 7, d7, 200, 1, 1, "A", "VITE", 4, 1, 100);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion never reaches its own close, so forms still open
        // are closed here. The pointers are null for forms that are not open.
        for (QWidget *f :
             std::initializer_list<QWidget *>{FM_SSORDCRIMP, FM_SSORDFRORD, FM_SSORDCRIMME, FM_SSORDFRORME})
            if (f)
                f->close();
        // Handles the events queued by the closing forms before the print collector and the menu,
        // in that order, are destroyed.
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    // The summary that a menu item opens, whatever its class.
    Riepilogo_residui *apri_voce(const char *voce)
    {
        m->Clic_voce(QLatin1String(voce));
        pump();
        Riepilogo_residui *f = nullptr;
        // The form is searched for among the top-level windows, since its class is not known here.
        // Hidden ones are skipped, and with several visible the last one found would win, so
        // callers close one summary and pump before opening the next. The result is null when none
        // has opened.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *r = dynamic_cast<Riepilogo_residui *>(w); r && r->isVisible())
                f = r;
        return f;
    }
    // slot is the global pointer of the form's class, taken by reference so that it is read after
    // the click and not before. It stays null if the menu item opened nothing, and the callers
    // assert on that.
    template <class T> T *apri(const char *voce, T *&slot)
    {
        m->Clic_voce(QLatin1String(voce));
        pump();
        if (slot)
            showActive(slot);
        return slot;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The rows of the grid (groups and lines, depth first), the given columns joined by "|".
    static QStringList Righe(Riepilogo_residui &f, std::initializer_list<const char *> campi)
    {
        QStringList r;
        auto *model = f.Lista()->griglia->gridModel();
        // A std::function so that the lambda can call itself for the lines below a group. The
        // empty index at the end starts the walk at the top level.
        std::function<void(const QModelIndex &)> visita = [&](const QModelIndex &padre) {
            for (int i = 0; i < model->rowCount(padre); ++i) {
                const QModelIndex x = model->index(i, 0, padre);
                // A row with children is a group: its title is added in square brackets and its
                // lines follow straight after. A group thus takes one entry plus one for each of
                // its lines, which matters to tests that address rows by position.
                if (model->rowCount(x) > 0) {
                    r << QStringLiteral("[") + x.data().toString() + u']';
                    visita(x);
                    continue;
                }
                QStringList c;
                // Columns are looked up by field name, so the result does not depend on the order
                // in which the grid shows them. The text is the displayed one, with decimal comma
                // and blank zeros, less its padding.
                for (const char *campo : campi)
                    c << model->index(i, f.Lista()->Colonna(QLatin1String(campo)), padre).data().toString().trimmed();
                r << c.join(u'|');
            }
        };
        visita({});
        return r;
    }
    // Reads the footer as a number and not as displayed text, so a test can tell an unrounded sum
    // such as 566.666... from 566.67.
    static double Totale(Riepilogo_residui &f)
    {
        return f.Lista()->griglia->gridModel()->footerValue(f.Lista()->Colonna(QStringLiteral("VALRES"))).toDouble();
    }
    // Confirms the selections with F10. Afterwards either Risultato() is true and the grid is
    // filled, or a message tells why not; tests check the one or the other.
    void Esegui(Riepilogo_residui &f)
    {
        press(f.ME_DATAFIN, Qt::Key_F10);
        pump();
    }
};

} // namespace

TEST_F(MenuRiepiloghiResidui, CommittedArticlesSumsOrderingsAndAvailability)
{
    TFM_SSORDCRIMP *f = apri("SSORDCRIMP", FM_SSORDCRIMP);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Residuo - Riepilogo Impegnato Articoli"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // This form does not create the button, and the pointer says so by being null.
    EXPECT_EQ(f->TB_EXCEL, nullptr);
    // The order dates from the first and the last header.
    EXPECT_EQ(f->ME_DATAINI->date(), QDate(2025, 3, 3));
    EXPECT_EQ(f->ME_DATAFIN->date(), QDate(2025, 3, 10));

    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // VITE adds up two orders: 3 - 1 = 2 open for 17.55 and 4 open for 8.00, giving 6 and 25.55.
    // Its date is the later of the two orders, 10 March. DADO has no value because its line is
    // free goods, and a zero value shows as a blank.
    const auto campi = {"ARTICOLO", "DESCART", "RESIDUO", "VALRES", "DATA", "GIACENZA", "ORDINATO", "DISPONIBI"};
    // Stock 100 less 10 committed: 90; stock 10 less 6: 4.
    EXPECT_EQ(Righe(*f, campi), QStringList({"DADO|DADO M6|10,000||03.03.2025|100,000||90,00",
                                             "VITE|VITE M6|6,000|25,55|10.03.2025|10,000|5,000|4,00"}));
    EXPECT_DOUBLE_EQ(Totale(*f), 25.55);
    EXPECT_EQ(f->Lista()->griglia->bands().at(0).caption, QStringLiteral(" Impegnato per 2 codici."));

    // Printed at once: the heading and the total.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // Index 1 counts the ordered quantity into the availability. The "9,000" looked for in the
    // print is 10 - 6 + 5; without that choice it would be 4.
    f->CB_DISPONIBILITA->setCurrentIndex(1);
    // F9 prints straight from the selections. No result list is left on the form, as the check
    // after the print shows.
    press(f->ME_DATAFIN, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    for (const char *atteso : {"ROSSI SRL", "ORDINI CLIENTI - RIEPILOGO IMPEGNATO ARTICOLI", "per Codice Articolo",
                               "Periodo elaborato dal 03.03.2025 al 10.03.2025", "VITE M6", "25,55", "9,000", "Totale"})
        EXPECT_TRUE(stampe->testi.at(0).contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                                             << stampe->testi.at(0).toStdString();
    EXPECT_FALSE(f->Risultato());

    // The ordered quantity counted in: 10 - 6 + 5 = 9, 100 - 10 + 0 = 90; the value down first.
    f->CB_DISPONIBILITA->setCurrentIndex(1);
    // Sorting by falling value puts VITE with 25.55 before DADO with none, the reverse of the
    // order by code in the first run.
    f->CB_TIPOORDINE->setCurrentIndex(3);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(Righe(*f, {"ARTICOLO", "DISPONIBI"}), QStringList({"VITE|9,00", "DADO|90,00"}));

    // The detailed list: per article, each customer's residual and value.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    const QStringList dettaglio = Righe(*f, {"RAG_SOC", "RESIDUO", "VALRES"});
    // Five entries: the DADO title, its one customer, the VITE title and its two customers. The
    // indexes 1, 3 and 4 below rest on this layout; 0 and 2 are the titles.
    ASSERT_EQ(dettaglio.size(), 5) << dettaglio.join(u'\n').toStdString();
    EXPECT_EQ(dettaglio.at(1), QStringLiteral("BIANCHI SPA|10,000|"));
    EXPECT_EQ(dettaglio.at(3), QStringLiteral("BIANCHI SPA|2,000|17,55"));
    EXPECT_EQ(dettaglio.at(4), QStringLiteral("VERDI SRL|4,000|8,00"));
    // Each article's row sums its residual as the lines show quantities:
    // decimal comma, three decimals (6,000 rather than "6.000", which reads
    // as six thousand).
    {
        auto *model = f->Lista()->griglia->gridModel();
        const int residuo = f->Lista()->Colonna(QStringLiteral("RESIDUO"));
        QStringList gruppi;
        // Lines have no children, so this keeps the group rows alone. Righe shows just the title
        // of a group, hence the separate reading of the RESIDUO column here.
        for (int i = 0; i < model->rowCount({}); ++i)
            if (model->rowCount(model->index(i, 0)) > 0)
                gruppi << model->index(i, residuo).data().toString().trimmed();
        EXPECT_EQ(gruppi, QStringList({"10,000", "6,000"}));
    }
    EXPECT_EQ(f->Lista()->griglia->bands().at(0).caption, QStringLiteral(" Impegnato "));
    // Availability belongs to an article and not to one customer's line, so the detailed list
    // hides the column; the print gives it in the subtotal.
    EXPECT_FALSE(f->Lista()->griglia->columnVisible(f->Lista()->Colonna(QStringLiteral("DISPONIBI"))));
    // Printed: each article's subtotal with its availability, stock 10 less 2 + 4.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    // The pattern allows any run of blanks between the figures, since the spacing in text read
    // back from a PDF is not fixed. The availability is 4 and not 9: the choice to count the
    // ordered quantity, made for the previous run, no longer holds after F4.
    EXPECT_TRUE(
        stampe->testi.at(1).contains(QRegularExpression(QStringLiteral("SubTotale\\s+6,000\\s+25,55\\s+4,000"))))
        << stampe->testi.at(1).toStdString();
    // The customer prints in the description column under its heading.
    EXPECT_TRUE(stampe->testi.at(1).contains(QStringLiteral("DESCRIZIONE")));
    EXPECT_FALSE(stampe->testi.at(1).contains(QRegularExpression(QStringLiteral("\\bCLIENTE\\b"))))
        << stampe->testi.at(1).toStdString();
}

TEST_F(MenuRiepiloghiResidui, DetailedListKeepsTwoCustomersOfOneNameApart)
{
    {
        // The tables live in a block of their own, so these handles are gone before the form opens
        // and reads the rows.
        Tabella clienti, ordcli, ordmovc;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 3}, {"RAG_SOC", "Bianchi spa"}});
        aggiungi(ordcli, {{"NUMERO", 8}, {"DATA", QDate(2025, 3, 5)}, {"MMCC", 100}, {"SSSS", 3}});
        // Order 8 has no discounts, so the single open piece is worth its whole amount, 10.00.
        // That differs from the 17.55 of the other customer of the same name, and the two lines
        // can be told apart by value.
        aggiungi(ordmovc, {{"NUMERO", 8},
                           {"DATA", QDate(2025, 3, 5)},
                           {"MMCC", 100},
                           {"SSSS", 3},
                           {"DETTAGLIO", 1},
                           {"TIPO", "A"},
                           {"ARTICOLO", "VITE"},
                           {"UM", "PZ"},
                           {"QTAORD", 1},
                           {"IMPORTO", 10}});
    }
    TFM_SSORDCRIMP *f = apri("SSORDCRIMP", FM_SSORDCRIMP);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Under VITE: BIANCHI SPA 100/1 (17.55) and BIANCHI SPA 100/3 (10.00), then VERDI SRL.
    QStringList righe = Righe(*f, {"RAG_SOC", "VALRES"});
    // Finds the title row of the VITE group. What stands before it belongs to DADO and is cut off
    // below together with the title.
    const int vite = int(righe.indexOf(QRegularExpression(QStringLiteral("^\\[.*VITE.*\\]$"))));
    ASSERT_GE(vite, 0) << righe.join(u'\n').toStdString();
    righe = righe.mid(vite + 1);
    ASSERT_EQ(righe.size(), 3) << righe.join(u'\n').toStdString();
    // The order between two customers with equal names is not part of what is checked, so these
    // two lines are sorted before comparing. VERDI SRL must still come third. Grouping by name
    // would have merged the two into one line of 27.55.
    QStringList bianchi = righe.mid(0, 2);
    bianchi.sort();
    EXPECT_EQ(bianchi, QStringList({"BIANCHI SPA|10,00", "BIANCHI SPA|17,55"}));
    EXPECT_EQ(righe.at(2), QStringLiteral("VERDI SRL|8,00"));
}

TEST_F(MenuRiepiloghiResidui, DeliveryWindowAndATypedApostrophe)
{
    TFM_SSORDCRIMP *f = apri("SSORDCRIMP", FM_SSORDCRIMP);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // From 1 March the order without a delivery date drops out.
    enterField(f->ME_DATACONINI, QStringLiteral("01.03.2025"));
    // Order 5 is due on 20 March and stays, with 2 pieces open. Order 6 has no delivery date and
    // takes its 4 pieces out of the VITE total.
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(Righe(*f, {"ARTICOLO", "RESIDUO", "VALRES"}), QStringList({"DADO|10,000|", "VITE|2,000|17,55"}));

    // A series with an apostrophe is a value like any other: nothing found, no error.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    enterField(f->ED_SIGLA, QStringLiteral("A'B"));
    Esegui(*f);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."));
    // The message alone is not enough: the form must also stay on its selections without a result.
    EXPECT_FALSE(f->Risultato());

    // An order start after its end is refused.
    f->ME_DATAINI->setDate(QDate(2025, 4, 1));
    f->ME_DATAFIN->setDate(QDate(2025, 3, 1));
    Esegui(*f);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_FALSE(f->Risultato());
}

TEST_F(MenuRiepiloghiResidui, VehiclesUnroundedAndSupplierPaymentDiscount)
{
    TFM_SSORDCRIMME *v = apri("SSORDCRIMME", FM_SSORDCRIMME);
    ASSERT_NE(v, nullptr) << ultimo().toStdString();
    // The vehicle form has no choice of availability, so code shared by the summaries has to allow
    // for this pointer being null.
    EXPECT_EQ(v->CB_DISPONIBILITA, nullptr);
    Esegui(*v);
    ASSERT_TRUE(v->Risultato()) << ultimo().toStdString();
    // 500 + 66.666... with no discount, no gift exclusion, unrounded.
    EXPECT_EQ(Righe(*v, {"ARTICOLO", "DESCMEZ", "RESIDUO", "VALRES", "ORDINATO"}),
              QStringList({"PANDA|FIAT PANDA|3,000|566,67|1,000"}));
    // Checked on the number because the displayed 566,67 would look the same if the line had been
    // rounded first. The tolerance only absorbs floating point error.
    EXPECT_NEAR(Totale(*v), 500 + 200.0 / 3, 1e-9);
    v->close();
    pump();

    TFM_SSORDFRORD *s = apri("SSORDFRORD", FM_SSORDFRORD);
    ASSERT_NE(s, nullptr) << ultimo().toStdString();
    // Supplier orders have no agent, so the selection field is not created.
    EXPECT_EQ(s->AE_COD_AGE, nullptr);
    Esegui(*s);
    ASSERT_TRUE(s->Risultato()) << ultimo().toStdString();
    // Of order 7, 4 - 1 = 3 pieces are open, worth 67.50. The committed quantity is the 7 stored
    // in the article, not the 6 found in the customer orders.
    EXPECT_EQ(Righe(*s, {"ARTICOLO", "RESIDUO", "VALRES", "IMPEGNATO"}), QStringList({"VITE|3,000|67,50|7,000"}));
    EXPECT_EQ(s->Lista()->griglia->bands().at(0).caption, QStringLiteral(" Ordinato per 1 codici."));
    s->close();
    pump();

    TFM_SSORDFRORME *sm = apri("SSORDFRORME", FM_SSORDFRORME);
    ASSERT_NE(sm, nullptr) << ultimo().toStdString();
    // The only supplier line is for an article, so the vehicle summary finds nothing and answers
    // with a message in place of a list.
    Esegui(*sm);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."));
}

TEST_F(MenuRiepiloghiResidui, VehicleResidualSummaryOrderedDeliveredAndValue)
{
    TFM_SSORDCRESRM *f = apri("SSORDCRESRM", FM_SSORDCRESRM);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // Neither a list kind nor an agent can be chosen in the residual summary by vehicle. Both
    // pointers are null.
    EXPECT_EQ(f->CB_TIPOLISTA, nullptr);
    EXPECT_EQ(f->AE_COD_AGE, nullptr);
    EXPECT_EQ(f->CB_TIPOORDINE->itemText(2), QStringLiteral("Valore residuo ascendente"));
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Ordered 2 + 3, delivered 1 + 1; 500 + 100 / 3 * 2 unrounded, the gift line included.
    EXPECT_EQ(Righe(*f, {"ARTICOLO", "QTAORD", "QTACONS", "RESIDUO", "VALRES", "GIACENZA", "ORDINATO"}),
              QStringList({"PANDA|5,000|2,000|3,000|566,67|2,000|1,000"}));
    // Order 6 contributes 100 / 3 * 2 although its unit "OM" marks a gift line. For vehicles that
    // mark does not take the value away.
    EXPECT_NEAR(Totale(*f), 500 + 200.0 / 3, 1e-9);
    EXPECT_EQ(f->Lista()->griglia->bands().at(0).caption, QStringLiteral(" Residuo per 1 codici."));
    // The print is started from the list button this time, after the rows have been shown, and not
    // by F9 from the selections.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    for (const char *atteso :
         {"ORDINI CLIENTI - RESIDUO MEZZI", "per Codice", "FIAT PANDA", "5,000", "566,67", "N. Codici :", "Totale"})
        EXPECT_TRUE(stampe->testi.at(0).contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                                             << stampe->testi.at(0).toStdString();
    f->close();
    pump();

    TFM_SSORDFRESRM *s = apri("SSORDFRESRM", FM_SSORDFRESRM);
    ASSERT_NE(s, nullptr) << ultimo().toStdString();
    Esegui(*s);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."));
}

TEST_F(MenuRiepiloghiResidui, ArticleResidualSummaryAndItsDetailedOrders)
{
    {
        Tabella note;
        apriTabella(note, QStringLiteral("ORDNOTC"));
        aggiungi(note,
                 {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 3)}, {"DETTAGLIO", 1}, {"NOTE", "Consegnare al mattino"}});
    }
    TFM_SSORDCRESRA *f = apri("SSORDCRESRA", FM_SSORDCRESRA);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    // This form has no separate print button on the selections; the supplier's counterpart does
    // have one, as a later test checks.
    EXPECT_EQ(f->TB_STAMPA, nullptr);
    ASSERT_NE(f->CB_DETTAGLIO, nullptr);
    // The seven kinds of list share one box. Index 0 is the plain summary by article and index 3
    // the list by customer, delivery date and article used below.
    EXPECT_EQ(f->CB_DETTAGLIO->count(), 7);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // VITE: 3 + 4 ordered, 1 delivered, 17.55 + 8.00 from the net amounts (the ".2" line lies
    // below the articles' range, which runs from the first to the last code).
    EXPECT_EQ(Righe(*f, {"ARTICOLO", "QTAORD", "QTACONS", "RESIDUO", "VALRES", "GIACENZA", "ORDINATO"}),
              QStringList({"DADO|10,000||10,000||100,000|", "VITE|7,000|1,000|6,000|25,55|10,000|5,000"}));
    EXPECT_DOUBLE_EQ(Totale(*f), 25.55);
    EXPECT_EQ(f->Lista()->griglia->bands().at(0).caption, QStringLiteral(" Residuo per 2 codici."));
    // The visible columns from the left.
    auto colonne = [&f](size_t n) {
        QStringList r;
        // The grid gives its visible columns in screen order and each number is turned back into
        // its field name. A column whose field is not in the list is skipped without notice, and n
        // cuts the result to the leftmost ones.
        for (int c : f->Lista()->griglia->visibleColumnsInOrder())
            for (const char *campo : {"RAG_SOC", "ARTICOLO", "DESCART", "NOTA", "DATACON", "RESIDUO", "VALRES",
                                      "QTAORD", "QTACONS", "GIACENZA", "ORDINATO", "NUMERO", "DATA"})
                if (c == f->Lista()->Colonna(QLatin1String(campo)) && size_t(r.size()) < n)
                    r << QLatin1String(campo);
        return r.join(u' ');
    };
    EXPECT_EQ(colonne(6), QStringLiteral("ARTICOLO DESCART RESIDUO VALRES QTAORD QTACONS"));

    // Customer, delivery date, article: the undated order after the dated one.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // From one row per article to one row per order line, so order number and delivery date can be
    // shown.
    f->CB_DETTAGLIO->setCurrentIndex(3);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(Righe(*f, {"RAG_SOC", "DATACON", "ARTICOLO", "NUMERO", "VALRES"}),
              QStringList({"BIANCHI SPA|20.03.2025|DADO|5|", "BIANCHI SPA|20.03.2025|VITE|5|17,55",
                           "VERDI SRL|.  .|VITE|6|8,00"}));
    EXPECT_TRUE(f->Lista()->griglia->columnVisible(f->Lista()->Colonna(QStringLiteral("RAG_SOC"))));
    EXPECT_EQ(f->Lista()->griglia->bands().at(0).caption, QStringLiteral(" Residuo Articoli"));
    // The columns also change place with the kind of list: customer and delivery date come to the
    // front, and the note column appears before the quantities.
    EXPECT_EQ(colonne(6), QStringLiteral("RAG_SOC DATACON ARTICOLO DESCART NOTA RESIDUO"));
    // The line with a note shows "*"; Enter on it shows the note.
    EXPECT_EQ(Righe(*f, {"ARTICOLO", "NOTA"}), QStringList({"DADO|", "VITE|*", "VITE|"}));
    ui::DataGrid *g = f->Lista()->griglia;
    // Row 1 is the VITE line of order 5, the one with the note. The current cell has to be set
    // first, because Enter acts on the current row.
    g->setCurrentIndex(g->gridModel()->index(1, f->Lista()->Colonna(QStringLiteral("NOTA"))));
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Consegnare al mattino"));
    f->close();
    pump();

    TFM_SSORDFRESRA *s = apri("SSORDFRESRA", FM_SSORDFRESRA);
    ASSERT_NE(s, nullptr) << ultimo().toStdString();
    Esegui(*s);
    ASSERT_TRUE(s->Risultato()) << ultimo().toStdString();
    // 100.00 less the 10 % payment discount once: 90.00 / 4 * 3 = 67.50.
    EXPECT_EQ(Righe(*s, {"ARTICOLO", "RESIDUO", "VALRES", "IMPEGNATO"}), QStringList({"VITE|3,000|67,50|7,000"}));
}

TEST_F(MenuRiepiloghiResidui, NotesCarriedIntoTheDetailedPrint)
{
    {
        Tabella note;
        apriTabella(note, QStringLiteral("ORDNOTC"));
        aggiungi(note,
                 {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 3)}, {"DETTAGLIO", 1}, {"NOTE", "Consegnare al mattino"}});
    }
    TFM_SSORDCRESRA *f = apri("SSORDCRESRA", FM_SSORDCRESRA);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    ASSERT_NE(f->CB_NOTE, nullptr);
    // Notes start switched off: the form opens on the plain summary, where a row adds up several
    // order lines and has no single note.
    EXPECT_FALSE(f->CB_NOTE->isEnabled());
    // Only a detailed kind carries the notes; "Normale" sets them back to "No".
    f->CB_DETTAGLIO->setCurrentIndex(3);
    // Choosing the kind comes before the notes switch throughout this test, because the switch can
    // be used only once a detailed kind is chosen.
    EXPECT_TRUE(f->CB_NOTE->isEnabled());
    f->CB_NOTE->setCurrentIndex(1);
    f->CB_DETTAGLIO->setCurrentIndex(0);
    EXPECT_FALSE(f->CB_NOTE->isEnabled());
    EXPECT_EQ(f->CB_NOTE->currentIndex(), 0);
    // Enter on the list kind goes back to the first field while the notes are off.
    f->CB_DETTAGLIO->setFocus();
    press(f->CB_DETTAGLIO, Qt::Key_Return);
    // With the notes box disabled, Enter has no further field to go to and wraps round to the
    // ordering.
    EXPECT_EQ(QApplication::focusWidget(), f->Pannello->CB_TIPOORD);

    // Customer, delivery date, article, notes carried.
    f->CB_DETTAGLIO->setCurrentIndex(3);
    f->CB_NOTE->setCurrentIndex(1);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Printed from the list, so the rows shown and their notes are what reaches the paper.
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    QString t = stampe->testi.at(0);
    for (const char *atteso : {"per Cliente, Consegna e Codice articolo", "CLIENTE", "Data consegna", "BIANCHI SPA",
                               "VERDI SRL", "20.03.2025", "Consegnare al mattino", "17,55", "8,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // The summary holds the total alone: no count of codes.
    EXPECT_FALSE(t.contains(QStringLiteral("N. Codici")));
    // The customer's frame first: his name before the article on the line.
    const QString riga = t.mid(t.indexOf(QStringLiteral("BIANCHI SPA")), 80);
    // Either article will do, since which of the customer's lines is printed first does not matter
    // here. The 80 characters taken from the name on cover the rest of that printed line.
    EXPECT_TRUE(riga.contains(QStringLiteral("VITE")) || riga.contains(QStringLiteral("DADO"))) << riga.toStdString();
    // The rows are the workstation's work table, the note in its memo.
    const QDir comune(Sessione_corrente().Area_comune_2);
    {
        // A reference to the form's own table, not a second handle. The form holds it exclusively,
        // so the records have to be read through this one. The block ends before F4 clears the
        // table.
        Tabella &orrear = f->Lavoro();
        ASSERT_TRUE(orrear.IsOpen());
        EXPECT_TRUE(orrear.Exclusive());
        // Canonical paths are compared so that a different spelling of the same folder does not
        // count as a difference.
        EXPECT_EQ(QFileInfo(QString::fromStdString(orrear.FilePath().string())).canonicalFilePath(),
                  QFileInfo(comune.filePath(QStringLiteral("_ORREAR.DBF"))).canonicalFilePath());
        // One record for each row of the list, three here, so the print and the list work on the
        // same lines.
        EXPECT_EQ(int(orrear.RecCount()), f->Lista()->Righe().rowCount());
        // A memo field holds notes of any length, where a character field would cut them to its
        // width.
        EXPECT_EQ(orrear.FieldType(orrear.FieldNum("NOTE")), 'M');
        QStringList note;
        // Records are numbered from 1, and RecCount() is itself a valid record number, hence the
        // <=. Lines without a note are passed over, so the list must end up with the single note
        // of order 5.
        for (uint32_t r = 1; r <= orrear.RecCount(); ++r) {
            orrear.Go(r);
            if (!orrear.GetTrimString("NOTE").isEmpty())
                note << QString::number(orrear.GetInteger("NUMERO")) + QLatin1Char(' ') + orrear.GetTrimString("NOTE");
        }
        EXPECT_EQ(note, QStringList{QStringLiteral("5 Consegnare al mattino")});
    }

    // Without the notes the same list prints none.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // F4 has put the selections back to their start, so the kind must be chosen again. The notes
    // switch is left alone and is therefore off.
    f->CB_DETTAGLIO->setCurrentIndex(3);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << ultimo().toStdString();
    t = stampe->testi.at(1);
    EXPECT_FALSE(t.contains(QStringLiteral("Consegnare al mattino")));
    EXPECT_TRUE(t.contains(QStringLiteral("BIANCHI SPA")));
    // Cleared: the work table goes.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // The file itself is deleted with the list, so the shared folder keeps no work table after F4.
    EXPECT_FALSE(QFileInfo::exists(comune.filePath(QStringLiteral("_ORREAR.DBF"))));

    // "Normale": no customer or delivery-date column.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // No kind is chosen after F4, so this run uses the plain summary.
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 3) << ultimo().toStdString();
    t = stampe->testi.at(2);
    EXPECT_FALSE(t.contains(QStringLiteral("BIANCHI SPA")));
    EXPECT_FALSE(t.contains(QStringLiteral("Data consegna")));
    EXPECT_TRUE(t.contains(QStringLiteral("per Codice Articolo")));
    f->close();
    pump();
}

// The committed and ordered summaries load their own template names, and
// Enter walks the selection page in its order and from the last input back
// to the ordering.
TEST_F(MenuRiepiloghiResidui, TemplateNamesAndTheEnterWalk)
{
    // giro names the field that has the focus after each Enter, so it begins with the second field
    // and ends with CB_TIPOORD, where the walk started. The supplier's walk is two fields shorter:
    // 23 instead of 25, without the agent and the availability.
    const struct
    {
        const char *voce, *modello;
        QStringList giro;
    } casi[] = {{"SSORDCRIMP",
                 "/Ordini Clienti - Riepilogo Impegnato Articoli.RTM",
                 {"ED_CODICEINI",  "ED_CODICEFIN",  "ME_DATAELAB",   "ED_CATEGORIA",     "ED_TIPO_PROD",
                  "ED_STATUS",     "ED_STATUSA",    "ED_STATUSB",    "ED_STATUSC",       "ED_STATUSD",
                  "ED_GRUPPO",     "AE_MMCC_FORAB", "AE_SSSS_FORAB", "AE_MMCC",          "AE_SSSS",
                  "AE_COD_AGE",    "CB_TIPOORDINE", "ME_DATAINI",    "ME_DATAFIN",       "ME_DATACONINI",
                  "ME_DATACONFIN", "ED_SIGLA",      "CB_TIPOLISTA",  "CB_DISPONIBILITA", "CB_TIPOORD"}},
                {"SSORDFRORD",
                 "/Ordini Fornitori - Riepilogo Ordinato Articoli.RTM",
                 {"ED_CODICEINI",  "ED_CODICEFIN",  "ME_DATAELAB", "ED_CATEGORIA",  "ED_TIPO_PROD", "ED_STATUS",
                  "ED_STATUSA",    "ED_STATUSB",    "ED_STATUSC",  "ED_STATUSD",    "ED_GRUPPO",    "AE_MMCC_FORAB",
                  "AE_SSSS_FORAB", "AE_MMCC",       "AE_SSSS",     "CB_TIPOORDINE", "ME_DATAINI",   "ME_DATAFIN",
                  "ME_DATACONINI", "ME_DATACONFIN", "ED_SIGLA",    "CB_TIPOLISTA",  "CB_TIPOORD"}}};
    for (const auto &c : casi) {
        Riepilogo_residui *f = apri_voce(c.voce);
        ASSERT_NE(f, nullptr) << c.voce;
        showActive(f);
        QStringList giro;
        // One Enter for each expected name. Each key goes to the widget that has the focus at that
        // moment, so a field that fails to pass it on shows up as a repeated name.
        for (int i = 0; i < c.giro.size(); ++i) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            press(w, Qt::Key_Return);
            pump();
            // Losing the focus altogether gives an empty name, which appears in the comparison
            // instead of ending the test with a null pointer.
            giro << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        EXPECT_EQ(giro, c.giro) << c.voce;
        // The print loads the template.
        press(f->ME_DATAFIN, Qt::Key_F9);
        pump();
        // Only the end of the path is compared, as the folder depends on where the sources lie.
        // The leading slash in the expected text makes it match the whole file name.
        EXPECT_TRUE(f->Report().templateFileName.endsWith(QLatin1String(c.modello)))
            << c.voce << " " << f->Report().templateFileName.toStdString() << " " << ultimo().toStdString();
        f->close();
        pump();
    }
}

// The residual summaries by article open the designer beside the form and
// leave the selection as it was.
TEST_F(MenuRiepiloghiResidui, ArticleResidualDesignerStaysOpenBesideTheForm)
{
    for (const char *voce : {"SSORDCRESRA", "SSORDFRESRA"}) {
        Riepilogo_residui *f = apri_voce(voce);
        ASSERT_NE(f, nullptr) << voce;
        showActive(f);
        EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(f->Image4, f->Report(), f->ED_SIGLA)) << voce;
        // Closed and pumped before the next turn, so that apri_voce finds the new form and not
        // this one.
        f->close();
        pump();
    }
}

TEST_F(MenuRiepiloghiResidui, ShippedTemplatesAreTheBuiltInLayouts)
{
    // Pairs each shipped file with the settings its form builds its layout from. The settings come
    // from static calls, so no form is opened here.
    const struct
    {
        const char *file;
        const Riepilogo_residui::Impostazioni_riepilogo &r;
    } casi[] = {{"Ordini Clienti - Riepilogo Impegnato Articoli.RTM", TFM_SSORDCRIMP::Riepilogo()},
                {"Ordini Fornitori - Riepilogo Ordinato Articoli.RTM", TFM_SSORDFRORD::Riepilogo()},
                {"Ordini Clienti - Riepilogo Impegnato Mezzi.RTM", TFM_SSORDCRIMME::Riepilogo()},
                {"Ordini Fornitori - Riepilogo Ordinato Mezzi.RTM", TFM_SSORDFRORME::Riepilogo()},
                {"Ordini Clienti - Residuo Riepilogo Mezzi.RTM", TFM_SSORDCRESRM::Riepilogo()},
                {"Ordini Fornitori - Residuo Riepilogo Mezzi.RTM", TFM_SSORDFRESRM::Riepilogo()},
                {"Ordini Clienti - Residuo Riepilogo Articoli.RTM", TFM_SSORDCRESRA::Riepilogo()},
                {"Ordini Fornitori - Residuo Riepilogo Articoli.RTM", TFM_SSORDFRESRA::Riepilogo()}};
    // Both texts are parsed and compared as templates, so blanks and line breaks in the XML do not
    // count. Whoever changes a built-in layout has to bring the shipped file in line, or this test
    // fails for that name.
    for (const auto &c : casi) {
        QFile file(QStringLiteral(VORN_SOURCE_DIR "/models/") + QLatin1String(c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        report::ReportTemplate spedito, interno;
        QString errore;
        ASSERT_TRUE(report::fromXml(file.readAll(), spedito, &errore)) << c.file << errore.toStdString();
        ASSERT_TRUE(report::fromXml(Riepilogo_residui::Layout(c.r), interno, &errore))
            << c.file << errore.toStdString();
        EXPECT_TRUE(spedito == interno) << c.file;
    }
}

TEST_F(MenuRiepiloghiResidui, ArticleSupplierCaptionsAndTheOrdersSupplierHeading)
{
    // The field has one name in all four forms but a different caption in three cases, because a
    // supplier order also has a supplier of its own that must not be confused with the article's.
    const struct
    {
        const char *voce;
        const char *didascalia;
    } casi[] = {{"SSORDCRESRA", "Fornitore"},
                {"SSORDFRESRA", "Fornitore articolo"},
                {"SSORDFRORD", "Fornitore articoli"},
                {"SSORDFRORME", "Fornitore articoli"}};
    for (const auto &c : casi) {
        Riepilogo_residui *f = apri_voce(c.voce);
        ASSERT_NE(f, nullptr) << c.voce << ultimo().toStdString();
        // Looked up by object name, which works for whichever form the menu item opened.
        auto *forab = f->findChild<QWidget *>(QStringLiteral("AE_MMCC_FORAB"));
        ASSERT_NE(forab, nullptr) << c.voce;
        EXPECT_EQ(rowCaption(*f, forab), QLatin1String(c.didascalia)) << c.voce;
        f->close();
        pump();
    }

    // Nothing found: the customer's summary speaks of data, the supplier's of articles.
    TFM_SSORDCRESRA *c = apri("SSORDCRESRA", FM_SSORDCRESRA);
    ASSERT_NE(c, nullptr) << ultimo().toStdString();
    // No order has this series, so the selection is valid but matches nothing.
    enterField(c->ED_SIGLA, QStringLiteral("ZZZ"));
    Esegui(*c);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    c->close();
    pump();
    TFM_SSORDFRESRA *s = apri("SSORDFRESRA", FM_SSORDFRESRA);
    ASSERT_NE(s, nullptr) << ultimo().toStdString();
    enterField(s->ED_SIGLA, QStringLiteral("ZZZ"));
    Esegui(*s);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."));
    ASSERT_NE(s->TB_STAMPA, nullptr);
    EXPECT_EQ(s->TB_STAMPA->text(), QStringLiteral(" F9 - Stampa"));
    EXPECT_EQ(s->TB_STAMPA->toolTip(), QStringLiteral("F9 - Conferma la stampa"));

    // The supplier's residual summary names the orders' supplier "Fornitore Ordini".
    s->ED_SIGLA->clear();
    // The account is set directly and no lookup runs, so the name label is filled by hand too. The
    // heading expected below contains the text of that label.
    s->AE_MMCC->setText(QStringLiteral("200"));
    s->AE_SSSS->setText(QStringLiteral("1"));
    s->LB_D_PARTNER->setText(QStringLiteral("ZETA SRL"));
    Esegui(*s);
    ASSERT_TRUE(s->Risultato()) << ultimo().toStdString();
    s->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.at(0).contains(QStringLiteral("Fornitore Ordini : ZETA SRL")))
        << stampe->testi.at(0).toStdString();
}

TEST_F(MenuRiepiloghiResidui, AgentListsByName)
{
    // Filled by the hook and read after the click. The columns are copied because the parameters
    // are only lent to the hook for the duration of the call.
    std::vector<Colonna_lista_generica> colonne;
    // The hook in force before the test, kept so that it can be put back at the end.
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&colonne](Tabella &, const Parametri_lista &p) {
        colonne = p.colonne;
        return 0;
    };
    // Puts the old hook back when the test ends, including when a failed assertion leaves it
    // early. Declared after colonne and prima, it is destroyed before them, so no hook is left
    // that points to a local already gone.
    const struct Ripristino
    {
        decltype(prima) &gancio;
        ~Ripristino() { Ganci_lib().liste.lista = gancio; }
    } ripristino{prima};
    const struct
    {
        const char *voce, *attese;
    } casi[] = {{"SSORDCRESRA", "NOMINATIVO Agente 300"}, {"SSORDCRIMP", "NOMINATIVO Agente 300|CODICE Codice 70"}};
    for (const auto &c : casi) {
        Riepilogo_residui *f = apri_voce(c.voce);
        ASSERT_NE(f, nullptr) << c.voce;
        // Emptied for each form, so a button that never calls the hook gives an empty text and not
        // the columns of the form before.
        colonne.clear();
        f->BTR_AGENTE->click();
        pump();
        // Each column is written as field, caption and width. The residual summary shows the name
        // alone, the committed summary the name and then the code.
        QStringList t;
        for (const Colonna_lista_generica &k : colonne)
            t << k.campo + u' ' + k.didascalia + u' ' + QString::number(k.larghezza);
        EXPECT_EQ(t.join(u'|'), QLatin1String(c.attese)) << c.voce;
        f->close();
        pump();
    }
}

// The detailed list's group rows carry the item's own description (the code
// alone for an item not in its table); lines of kind "a" are not article
// lines.
TEST_F(MenuRiepiloghiResidui, DetailedGroupRowsNameTheItem)
{
    {
        Tabella ordmovc;
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        // Two lines added to order 5. The first would raise DADO to 15 if kind "a" counted like
        // "A". The second uses a code that is not in the article table but lies between DADO and
        // VITE, so the default range of codes takes it in.
        for (auto [dettaglio, tipo, codice] : {std::tuple{5, "a", "DADO"}, {6, "A", "FERRO"}})
            aggiungi(ordmovc, {{"NUMERO", 5},
                               {"DATA", QDate(2025, 3, 3)},
                               {"MMCC", 100},
                               {"SSSS", 1},
                               {"DETTAGLIO", dettaglio},
                               {"TIPO", tipo},
                               {"ARTICOLO", codice},
                               {"UM", "PZ"},
                               {"QTAORD", 5},
                               {"IMPORTO", 10}});
    }
    TFM_SSORDCRIMP *f = apri("SSORDCRIMP", FM_SSORDCRIMP);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // DADO stays at 10, so the line of kind "a" was left out, and FERRO is listed although it has
    // no article record.
    EXPECT_EQ(Righe(*f, {"ARTICOLO", "RESIDUO"}), QStringList({"DADO|10,000", "FERRO|5,000", "VITE|6,000"}));
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Keeps the bracketed titles and drops the customer lines.
    QStringList gruppi = Righe(*f, {"RAG_SOC"}).filter(QRegularExpression(QStringLiteral("^\\[")));
    // The titles have the description as stored, "Dado M6", while the line column DESCART shows it
    // in upper case. FERRO has no description and so no dash either.
    EXPECT_EQ(gruppi, QStringList({"[DADO - Dado M6]", "[FERRO]", "[VITE - Vite M6]"}));
    f->close();
    pump();

    // The same holds for vehicles, whose description comes from their own table.
    TFM_SSORDCRIMME *v = apri("SSORDCRIMME", FM_SSORDCRIMME);
    ASSERT_NE(v, nullptr) << ultimo().toStdString();
    v->CB_TIPOLISTA->setCurrentIndex(1);
    Esegui(*v);
    ASSERT_TRUE(v->Risultato()) << ultimo().toStdString();
    gruppi = Righe(*v, {"RAG_SOC"}).filter(QRegularExpression(QStringLiteral("^\\[")));
    EXPECT_EQ(gruppi, QStringList({"[PANDA - Fiat Panda]"}));
}

// The item lookups are the lists "Articoli" / "Mezzi" with the columns of
// the ordering, the partner lookup the partners' own list; a cancelled
// partner lookup empties the code and goes back to its first part.
TEST_F(MenuRiepiloghiResidui, ItemAndPartnerLookupsAreTheFormsOwnLists)
{
    QString visto;
    const auto prima = Ganci_lib().liste.lista;
    // Records the title and the columns of the list that would have opened and returns 0, which
    // the form takes as a cancelled choice. No list window appears.
    Ganci_lib().liste.lista = [&visto](Tabella &, const Parametri_lista &p) {
        QStringList t;
        for (const Colonna_lista_generica &k : p.colonne)
            t << k.campo + u' ' + k.didascalia + u' ' + QString::number(k.larghezza);
        visto = p.titolo + QStringLiteral(": ") + t.join(u'|');
        return 0;
    };
    const struct Ripristino
    {
        decltype(prima) &gancio;
        ~Ripristino() { Ganci_lib().liste.lista = gancio; }
    } ripristino{prima};
    // With an ordering of 0 or more the item's button is pressed, and the column sorted by is
    // expected first in the list. With -1 the partner's button is pressed, whose columns do not
    // follow the ordering.
    const struct
    {
        const char *voce;
        int ordinamento; // -1: the partner's button
        const char *atteso;
    } casi[] = {
        {"SSORDCRIMP", 0,
         "Articoli: CODICE Codice 180|DESC Descrizione 300|UBICAZIONE Ubicazione 130|COD_ART_FO Codice Fornitore 130"},
        {"SSORDCRIMP", 1,
         "Articoli: DESC Descrizione 300|CODICE Codice 180|COD_ART_FO Codice Fornitore 130|UBICAZIONE Ubicazione 130"},
        {"SSORDCRIMP", 2,
         "Articoli: COD_ART_FO Codice Fornitore 180|DESC Descrizione 300|CODICE Codice 130|UBICAZIONE Ubicazione 130"},
        {"SSORDCRIMP", -1, "Cliente: MMCC MMCC 40|SSSS SSSS 40|RAG_SOC Cliente 230|LOCALITA Località 150"},
        {"SSORDFRORD", -1, "Fornitori: MMCC MMCC 40|SSSS SSSS 40|RAG_SOC Fornitore 230"},
        {"SSORDCRIMME", 0, "Mezzi: CODICE Codice 180|DESC Descrizione 300"},
        {"SSORDFRORME", 1, "Mezzi: DESC Descrizione 300|CODICE Codice 180"},
        {"SSORDCRESRM", 0, "Mezzi: CODICE Codice 180|DESC Descrizione 300"},
        {"SSORDFRESRM", 1, "MEZZI: DESC Descrizione 300|CODICE Codice 180"},
    };
    for (const auto &c : casi) {
        Riepilogo_residui *f = apri_voce(c.voce);
        ASSERT_NE(f, nullptr) << c.voce;
        showActive(f);
        visto.clear();
        if (c.ordinamento >= 0) {
            // Set before the click, because the columns are arranged by the ordering chosen at
            // that moment.
            f->Pannello->CB_TIPOORD->setCurrentIndex(c.ordinamento);
            f->Pannello->BTR_CODICEINI->click();
        } else {
            // Account 100/9 is not among the seeded partners. It fills both parts of the code, so
            // that the check below can tell a code emptied by the cancelled list from one that was
            // never there.
            f->AE_MMCC->setText(QStringLiteral("100"));
            f->AE_SSSS->setText(QStringLiteral("9"));
            f->BTR_PARTNER->click();
        }
        pump();
        EXPECT_EQ(visto, QString::fromUtf8(c.atteso)) << c.voce << " " << c.ordinamento;
        if (c.ordinamento < 0) {
            EXPECT_EQ(f->AE_MMCC->text(), QString());
            EXPECT_EQ(f->AE_SSSS->text(), QString());
            // The focus goes to the first part of the code, ready for typing it again.
            EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC) << c.voce;
        }
        f->close();
        pump();
    }
    // The code filters' and the article supplier's lists, with their
    // search orders and keys.
    QString chiavi;
    // Replaces the first hook with one that also records each column's search order and key. The
    // hook saved in prima is untouched, so the one restored at the end is still the original.
    Ganci_lib().liste.lista = [&visto, &chiavi](Tabella &, const Parametri_lista &p) {
        QStringList t, k;
        for (const Colonna_lista_generica &c : p.colonne) {
            t << c.campo + u' ' + c.didascalia + u' ' + QString::number(c.larghezza);
            k << QString::number(c.ordine) + u' ' + c.chiave;
        }
        visto = p.titolo + QStringLiteral(": ") + t.join(u'|');
        chiavi = k.join(u'|');
        return 0;
    };
    // A column that cannot be searched has order 0 and an empty key and is expected as "0 " with
    // its trailing blank. In the group list the description can be searched as well, on order 2.
    const struct
    {
        const char *voce, *pulsante, *atteso, *chiavi;
    } filtri[] = {
        {"SSORDCRIMP", "BTR_STATUS", "Status: CODICE Codice 80|DESC Descrizione 230", "1 UPPER(\"°\")|0 "},
        {"SSORDCRIMP", "BTR_STATUSC", "Status: CODICE Codice 80|DESC Descrizione 230", "1 UPPER(\"°\")|0 "},
        {"SSORDCRIMP", "BTR_CATEGORIA", "Categoria: CODICE Codice 80|DESC Descrizione 230", "1 UPPER(\"°\")|0 "},
        {"SSORDFRORD", "BTR_GRUPPO", "Gruppi: CODICE Codice 150|DESC Descrizione 230", "1 UPPER(\"°\")|2 UPPER(\"°\")"},
        {"SSORDFRORD", "BTR_TIPO_PROD", "Tipo Prodotti: CODICE Codice 80|DESC Descrizione 230", "1 UPPER(\"°\")|0 "},
        {"SSORDCRIMP", "BTR_MCSSFORAB", "Fornitori: MMCC MMCC 40|SSSS SSSS 40|RAG_SOC Fornitore 230",
         "1 STR(°,4)|1 STR([1],4)+STR(°,4)|2 UPPER(\"°\")"},
    };
    for (const auto &c : filtri) {
        Riepilogo_residui *f = apri_voce(c.voce);
        ASSERT_NE(f, nullptr) << c.voce;
        showActive(f);
        visto.clear();
        // Buttons are found by name, since several of them are needed and the forms differ. The
        // assertion that follows stops the test before a missing button is clicked.
        auto *b = f->findChild<QToolButton *>(QString::fromLatin1(c.pulsante));
        ASSERT_NE(b, nullptr) << c.pulsante;
        b->click();
        pump();
        EXPECT_EQ(visto, QString::fromUtf8(c.atteso)) << c.voce << " " << c.pulsante;
        // fromUtf8 is needed for the degree sign, which takes two bytes in the source text; read
        // as Latin-1 it would turn into two characters and never match.
        EXPECT_EQ(chiavi, QString::fromUtf8(c.chiavi)) << c.pulsante;
        f->close();
        pump();
    }
    // A code that does not exist opens its list; no choice empties it.
    {
        Riepilogo_residui *f = apri_voce("SSORDCRIMP");
        ASSERT_NE(f, nullptr);
        showActive(f);
        QLineEdit *gruppo = f->Pannello->Filtro(QStringLiteral("ED_GRUPPO"));
        ASSERT_NE(gruppo, nullptr);
        gruppo->setFocus();
        pump();
        // Emptied after the field has received the focus, so what is recorded next comes from
        // leaving it with an unknown code.
        visto.clear();
        type(gruppo, QStringLiteral("ZZ"));
        press(gruppo, Qt::Key_Return);
        pump();
        EXPECT_EQ(visto, QStringLiteral("Gruppi: CODICE Codice 150|DESC Descrizione 230"));
        // The hook returned 0, so the unknown code is removed rather than left standing as a
        // filter that matches nothing.
        EXPECT_EQ(gruppo->text(), QString());
        f->close();
        pump();
    }
    // The residual summaries by vehicle search their list on each column's index.
    for (const auto &[voce, ordinamento, atteso] : {std::tuple{"SSORDCRESRM", 0, "1 UPPER(\"°\")|2 UPPER(\"°\")"},
                                                    std::tuple{"SSORDCRESRM", 1, "2 UPPER(\"°\")|1 UPPER(\"°\")"}}) {
        Riepilogo_residui *f = apri_voce(voce);
        ASSERT_NE(f, nullptr) << voce;
        showActive(f);
        chiavi.clear();
        // Changing the ordering swaps the two columns, and each keeps its own index: 1 goes with
        // the code and 2 with the description, so the expected orders swap as well.
        f->Pannello->CB_TIPOORD->setCurrentIndex(ordinamento);
        f->Pannello->BTR_CODICEINI->click();
        pump();
        EXPECT_EQ(chiavi, QString::fromUtf8(atteso)) << voce << " " << ordinamento;
        f->close();
        pump();
    }
    // The vehicles' orderings.
    Riepilogo_residui *v = apri_voce("SSORDCRIMME");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Pannello->CB_TIPOORD->itemText(0), QStringLiteral("per codice articolo"));
    EXPECT_EQ(v->Pannello->CB_TIPOORD->itemText(1), QStringLiteral("per descrizione"));
    // Vehicles have no ordering by supplier code, which is the third one of the articles.
    EXPECT_EQ(v->Pannello->CB_TIPOORD->count(), 2);
}

// A template of the user's reads the printed row's article through
// PP_ARTICOLI (its own description, not the upper-cased one of the rows).
TEST_F(MenuRiepiloghiResidui, TemplateReadsTheRowsArticle)
{
    // The user's template goes into a temporary folder, so the shipped file is read but never
    // changed.
    QTemporaryDir modelli;
    const QString nome = QStringLiteral("/Ordini Clienti - Riepilogo Impegnato Articoli.RTM");
    QFile spedito(QStringLiteral(VORN_SOURCE_DIR "/models") + nome);
    ASSERT_TRUE(spedito.open(QIODevice::ReadOnly));
    QString x = QString::fromUtf8(spedito.readAll());
    // Declares the article table to the template, with the one field that is used. The declaration
    // is placed just before that of the printed rows.
    x.replace(QStringLiteral(" <pipeline name=\"PP_STAMPA\""),
              QStringLiteral(" <pipeline name=\"PP_ARTICOLI\" fields=\"DESC\"/>\n <pipeline name=\"PP_STAMPA\""));
    const QString descrizione = QStringLiteral("pipeline=\"PP_STAMPA\" field=\"DESCART\"/>");
    // The search for the binding starts from this field, because the same text may occur earlier
    // in the template for another field.
    const qsizetype dettaglio = x.indexOf(QStringLiteral("<field name=\"DB_DESCRIZIONE\""));
    ASSERT_GE(dettaglio, 0);
    // Also fails when the binding is not found: indexOf then gives -1, which is less than any
    // position. Without this the replacement below would work on a wrong position.
    ASSERT_GT(x.indexOf(descrizione, dettaglio), dettaglio);
    x.replace(x.indexOf(descrizione, dettaglio), descrizione.size(),
              QStringLiteral("pipeline=\"PP_ARTICOLI\" field=\"DESC\"/>"));
    QFile file(modelli.path() + nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(x.toUtf8());
    // Closing writes out what is still buffered, so the form reads a complete template.
    file.close();
    // Must come before the form is opened and printed, or the shipped template would be used.
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSORDCRIMP *f = apri("SSORDCRIMP", FM_SSORDCRIMP);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    press(f->ME_DATAFIN, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    for (const char *atteso : {"Vite M6", "Dado M6"})
        EXPECT_TRUE(stampe->testi.at(0).contains(QLatin1String(atteso))) << atteso << "\n"
                                                                         << stampe->testi.at(0).toStdString();
    // The upper-case text is what the rows hold. Finding it would mean that the field still reads
    // PP_STAMPA.
    EXPECT_FALSE(stampe->testi.at(0).contains(QLatin1String("VITE M6")));
}

// A template of the user's tells the detailed vehicle list from the normal
// one by PP_STAMPA's tag, the index of "Tipo lista".
TEST_F(MenuRiepiloghiResidui, VehicleTemplateReadsTheListKindInTheRowsTag)
{
    QTemporaryDir modelli;
    const QString nome = QStringLiteral("/Ordini Clienti - Riepilogo Impegnato Mezzi.RTM");
    QFile spedito(QStringLiteral(VORN_SOURCE_DIR "/models") + nome);
    ASSERT_TRUE(spedito.open(QIODevice::ReadOnly));
    QString x = QString::fromUtf8(spedito.readAll());
    const qsizetype testa = x.indexOf(QStringLiteral("<band kind=\"pageHeader\""));
    ASSERT_GE(testa, 0);
    // Inserted after the end of the line that opens the page header, so the new field becomes the
    // first one in that band. The quotes inside the expression are written as entities because it
    // stands in an XML attribute.
    x.insert(
        x.indexOf(u'\n', testa) + 1,
        QStringLiteral("  <field name=\"DB_TIPO\" x=\"0\" y=\"40\" w=\"60\" h=\"4\" expression=\"IIF(PP_STAMPA.TAG = "
                       "1, &quot;LISTA DETTAGLIATA&quot;, &quot;LISTA NORMALE&quot;)\"/>\n"));
    QFile file(modelli.path() + nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(x.toUtf8());
    file.close();
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSORDCRIMME *v = apri("SSORDCRIMME", FM_SSORDCRIMME);
    ASSERT_NE(v, nullptr) << ultimo().toStdString();
    // The same number serves as list kind and as count of earlier prints: kind 0 must leave one
    // text and kind 1 two. Both prints come from one open form, so the tag has to be set again for
    // each print.
    for (int tipo : {0, 1}) {
        v->CB_TIPOLISTA->setCurrentIndex(tipo);
        press(v->ME_DATAFIN, Qt::Key_F9);
        pump();
        ASSERT_EQ(stampe->testi.size(), qsizetype(tipo + 1)) << ultimo().toStdString();
        EXPECT_TRUE(
            stampe->testi.back().contains(tipo ? QLatin1String("LISTA DETTAGLIATA") : QLatin1String("LISTA NORMALE")))
            << stampe->testi.back().toStdString();
    }
}

// A template of the user's reads the list kind in PP_DITTA's tag and the
// notes switch in PP_STAMPA's.
TEST_F(MenuRiepiloghiResidui, ArticleTemplateReadsTheListKindAndTheNotesSwitchInTheTags)
{
    QTemporaryDir modelli;
    const QString nome = QStringLiteral("/Ordini Clienti - Residuo Riepilogo Articoli.RTM");
    QFile spedito(QStringLiteral(VORN_SOURCE_DIR "/models") + nome);
    ASSERT_TRUE(spedito.open(QIODevice::ReadOnly));
    QString x = QString::fromUtf8(spedito.readAll());
    const qsizetype testa = x.indexOf(QStringLiteral("<band kind=\"pageHeader\""));
    ASSERT_GE(testa, 0);
    // One field shows both tags side by side, so a single text tells whether each value arrived in
    // its own pipeline or the two were exchanged.
    x.insert(
        x.indexOf(u'\n', testa) + 1,
        QStringLiteral("  <field name=\"DB_TIPO\" x=\"0\" y=\"40\" w=\"80\" h=\"4\" expression=\"IIF(PP_DITTA.TAG = "
                       "3, &quot;TIPO TRE&quot;, &quot;TIPO ALTRO&quot;) + IIF(PP_STAMPA.TAG = 1, &quot; NOTE "
                       "SI&quot;, &quot; NOTE NO&quot;)\"/>\n"));
    QFile file(modelli.path() + nome);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(x.toUtf8());
    file.close();
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSORDCRESRA *f = apri("SSORDCRESRA", FM_SSORDCRESRA);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    struct Caso
    {
        int tipo, note;
        const char *atteso;
    };
    // The first case has both values at 0, the second has 3 and 1. As the two differ in the
    // second, a template that read the same value from both tags would not print the expected
    // text.
    for (const Caso &c : {Caso{0, 0, "TIPO ALTRO NOTE NO"}, Caso{3, 1, "TIPO TRE NOTE SI"}}) {
        // The kind has to be set before the notes: kind 0 switches the notes off and locks them,
        // and only a detailed kind such as 3 lets them be turned on.
        f->CB_DETTAGLIO->setCurrentIndex(c.tipo);
        f->CB_NOTE->setCurrentIndex(c.note);
        Esegui(*f);
        ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
        // Taken before printing, so the check below counts the one new print whatever the earlier
        // cases have left.
        const qsizetype prima = stampe->testi.size();
        f->TB_PRINT->click();
        pump();
        ASSERT_EQ(stampe->testi.size(), prima + 1) << ultimo().toStdString();
        EXPECT_TRUE(stampe->testi.back().contains(QLatin1String(c.atteso))) << c.atteso << "\n"
                                                                            << stampe->testi.back().toStdString();
        // Back to the selections, so the next case can choose its kind and notes afresh.
        press(f->Lista()->griglia, Qt::Key_F4);
        pump();
    }
}

// The delivery dates are taken as typed: a start after the end finds
// nothing; with both blank a delivery after 2099 stays out.
TEST_F(MenuRiepiloghiResidui, ArticleDeliveryRangeAsTyped)
{
    {
        Tabella ordcli;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        // Record 2 is order 6, the second header written by SetUp. It gets a delivery date beyond
        // the end that applies when the field is left blank.
        modifica(ordcli, 2, {{"DATACON", QDate(2100, 1, 5)}});
    }
    TFM_SSORDCRESRA *f = apri("SSORDCRESRA", FM_SSORDCRESRA);
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    f->CB_DETTAGLIO->setCurrentIndex(3);
    // Both delivery dates are still blank here. An order without a delivery date would be listed,
    // as another test shows, so order 6 is missing because of its date in 2100.
    Esegui(*f);
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Order 6 (VERDI SRL) is due in 2100.
    EXPECT_EQ(Righe(*f, {"RAG_SOC", "ARTICOLO", "NUMERO"}), QStringList({"BIANCHI SPA|DADO|5", "BIANCHI SPA|VITE|5"}));
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // Unlike a reversed range of order dates, which the committed summary refuses with a message
    // about the dates, this one is run as it stands. No date can be on or after 1 April and on or
    // before 1 March, so the answer is that no data exist.
    f->ME_DATACONINI->setDate(QDate(2025, 4, 1));
    f->ME_DATACONFIN->setDate(QDate(2025, 3, 1));
    Esegui(*f);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    EXPECT_FALSE(f->Risultato());
}
