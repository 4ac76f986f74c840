// The service coupons list reached from the main menu: the selections
// against coupons worked out by hand, the lines of the current coupon, the
// state changed from the list (working states among themselves, final ones
// among themselves), a coupon changed meanwhile elsewhere left alone, and
// the detailed print.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "reports/per_numero/u_sstagnum.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"
#include "support/cartella_excel.h"
#include "support/liste_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Coupons (number, date, state, customer, name, subject, delivery, total):
//   1  01.03.2025  I  2/1 BAZAR ALFA  Mario D'Angelo  Tagliando auto  -           122
//   2  05.03.2025  R  2/1             Luca Neri       Gomme           -            61
//   3  10.03.2025  L  -               Anna Bo         Freni           15.03.2025  244
// Lines: coupon 1 FILTRO and OLIO, coupon 3 PASTIGLIE.
class ListaTagliandi : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // Declared before the print catcher, so the folder still exists while the catcher is
    // destroyed, even if TearDown has not reset it.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella tagliand, taglidet, clienti, ditta;
        for (auto [t, n] :
             {std::pair{&tagliand, "TAGLIAND"}, {&taglidet, "TAGLIDET"}, {&clienti, "CLIENTI"}, {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        // A company row is written only when the table has none, which keeps it to a single
        // company.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        // The name is stored in mixed case on purpose for the checks: the workbook at the end of
        // the test expects BAZAR ALFA, so the capitals come from the list and not from the data.
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Bazar Alfa")}});
        const struct
        {
            int numero, giorno;
            const char *stato;
            int mmcc;
            const char *nome, *oggetto;
            QDate consegna;
            double totale;
        } t[] = {{1, 1, "I", 2, "Mario D'Angelo", "Tagliando auto", QDate(), 122},
                 {2, 5, "R", 2, "Luca Neri", "Gomme", QDate(), 61},
                 {3, 10, "L", 0, "Anna Bo", "Freni", QDate(2025, 3, 15), 244}};
        // Coupon 3 has customer 0, and its second code is then 0 as well, so the pair is wholly
        // empty. A default QDate leaves the delivery empty for coupons 1 and 2. The rows are added
        // in number order, which lets the tests use a coupon's number as its record number.
        for (const auto &c : t)
            aggiungi(tagliand, {{"NUMERO", c.numero},
                                {"DATA", QDate(2025, 3, c.giorno)},
                                {"STATO", QString::fromLatin1(c.stato)},
                                {"MMCC", c.mmcc},
                                {"SSSS", c.mmcc ? 1 : 0},
                                {"NOMINATIVO", QString::fromUtf8(c.nome)},
                                {"OGGETTO", QString::fromLatin1(c.oggetto)},
                                {"DATACON", c.consegna},
                                {"TGEN", c.totale}});
        // The filter under warranty, the oil in unit SM.
        for (auto [n, a, um, g] : {std::tuple{1, "FILTRO", "", "S"}, {1, "OLIO", "SM", ""}, {3, "PASTIGLIE", "", ""}})
            aggiungi(taglidet, {{"NUMERO", n},
                                {"ARTICOLO", QString::fromLatin1(a)},
                                {"UM", QString::fromLatin1(um)},
                                {"GARANZIA", QString::fromLatin1(g)},
                                {"QTA", 1},
                                {"IMPORTO", 10}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSTAGNUM)
            FM_SSTAGNUM->close();
        pump();
        // The form is closed and pending events handled before the catcher goes, then the menu,
        // then the base fixture.
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const { return ultimoTesto(servizi.prompts); }
    static QStringList colonna(TFM_SSTAGNUM *f, const char *campo) { return colonnaLista(f->Lista(), campo); }
    static QString stato(uint32_t record)
    {
        // The state is read through a table opened just for this call, so it shows what was
        // written to the archive and not what the form holds in its grid.
        Tabella t;
        apriTabella(t, QStringLiteral("TAGLIAND"));
        t.Go(record);
        return t.GetTrimString("STATO");
    }
    // The state menu on a row's "stato": the items enabled.
    static QStringList voci(TFM_SSTAGNUM *f, int riga)
    {
        // Returns the enabled items, but also leaves the given row current on the state column.
        // The test relies on that: it calls this first and then triggers an action, which works on
        // the row left current here.
        ui::DataGrid *g = f->Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(riga, f->Lista()->Colonna(QStringLiteral("STATOTAG"))));
        pump();
        g->setFocus();
        press(g, Qt::Key_Return);
        pump();
        QStringList v;
        // Entries without text, such as separators, are skipped, so the result holds only the
        // states that can be chosen.
        for (QAction *a : f->MENU_STATO->actions())
            if (a->isEnabled() && !a->text().isEmpty())
                v << a->text();
        // The menu is hidden again so that it does not stay open over the form; its actions can
        // still be triggered from code.
        f->MENU_STATO->hide();
        return v;
    }
};

} // namespace

TEST_F(ListaTagliandi, SelectionsLinesStatesAndPrint)
{
    m->Clic_voce(QStringLiteral("SSTAGNUM"));
    pump();
    TFM_SSTAGNUM *f = FM_SSTAGNUM;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Tagliandi - Lista per Numero"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text().trimmed(), QStringLiteral("3"));

    // The delivery limits treat coupons 1 and 2, which have no delivery date, differently: an
    // upper limit of 20.03 keeps them, a lower limit of 12.03 leaves only coupon 3. The name is
    // matched in part and without regard to case, and its quote must not break the search. Sorting
    // by state gives Inserito, Lavorato, Ritirato, hence 1, 3, 2.
    provaSelezioni(
        f, f->ME_DATAELAB, "NUMERO",
        {
            {"defaults", [] {}, {"1", "2", "3"}},
            {"withdrawn", [f] { f->CB_STATO->setCurrentIndex(5); }, {"2"}},
            {"a name with a quote", [f] { f->ED_NOMINATIVO->setText(QStringLiteral("d'ang")); }, {"1"}},
            {"subject", [f] { f->ED_OGGETTO->setText(QStringLiteral("AUTO")); }, {"1"}},
            {"delivery up to 20.03", [f] { f->ME_DATACONFIN->setDate(QDate(2025, 3, 20)); }, {"1", "2", "3"}},
            {"delivery from 12.03", [f] { f->ME_DATACONINI->setDate(QDate(2025, 3, 12)); }, {"3"}},
            {"by state", [f] { f->CB_ORDINAMENTO->setCurrentIndex(3); }, {"1", "3", "2"}},
        },
        servizi.prompts);

    // Run again with the defaults. The states below come out in number order, 1, 2, 3, which also
    // shows that the sort by state of the last case did not stay set.
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    EXPECT_EQ(colonna(f, "STATOTAG"), (QStringList{"Inserito", "Ritirato", "Lavorato"}));
    // 122 + 61 + 244.
    EXPECT_EQ(f->Lista()->griglia->footerText(f->Lista()->Colonna(QStringLiteral("TGEN"))).trimmed(),
              QStringLiteral("427,00"));
    // The first coupon is current after the run, and it has two lines, FILTRO and OLIO; the single
    // line of coupon 3 must not be counted.
    ASSERT_EQ(f->Dettaglio()->griglia->gridModel()->rowCount(), 2);
    // A coupon's line reads "Garanzia" or its amount, whatever its unit.
    {
        // This local m is the grid's model and hides the fixture's menu of the same name until the
        // block ends.
        const auto *m = f->Dettaglio()->griglia->gridModel();
        const int importo = f->Dettaglio()->Colonna(QStringLiteral("IMPORTO"));
        QStringList importi;
        for (int r = 0; r < m->rowCount(); ++r)
            importi << m->index(r, importo).data().toString();
        // FILTRO carries the warranty mark S and shows the word instead of its 10. OLIO has unit
        // SM but no mark, so its amount stays.
        EXPECT_EQ(importi, (QStringList{"Garanzia", "10,00"}));
    }

    // A working coupon takes only the working states, a withdrawn one only
    // the final ones.
    EXPECT_EQ(voci(f, 0), (QStringList{"Inserito", "Preventivo", "In attesa", "Lavorato"}));
    EXPECT_EQ(voci(f, 1), (QStringList{"Ritirato", "Annullato", "Smaltito"}));
    // Coupon 1 worked: written and shown at once.
    voci(f, 0);
    // The action is looked up by object name and acts on coupon 1, made current by the call above.
    f->MENU_STATO->findChild<QAction *>(QStringLiteral("MENU_L"))->trigger();
    pump();
    EXPECT_EQ(stato(1), QStringLiteral("L"));
    EXPECT_EQ(colonna(f, "STATOTAG").at(0), QStringLiteral("Lavorato"));

    // Coupon 3 withdrawn meanwhile on another workstation: left alone.
    {
        // A second handle on the same table plays the other workstation. The form is not told, so
        // its grid goes on showing coupon 3 as Lavorato while the archive already says R.
        Tabella altra;
        apriTabella(altra, QStringLiteral("TAGLIAND"));
        modifica(altra, 3, {{"STATO", QStringLiteral("R")}});
    }
    voci(f, 2);
    // The form starts from the state it shows, L, and asks for I. The archive holds R by then, so
    // the change is refused and R must survive.
    f->MENU_STATO->findChild<QAction *>(QStringLiteral("MENU_I"))->trigger();
    pump();
    EXPECT_EQ(stato(3), QStringLiteral("R"));
    // Only the fixed beginning of the message is compared, so the text after it may vary.
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore aggiornamento STATO\n\n")))
        << ultimo().toStdString();
    // After the refusal the grid still shows the old state; the new one appears only when the list
    // is run again, as the workbook below shows.
    EXPECT_EQ(colonna(f, "STATOTAG").at(2), QStringLiteral("Lavorato"));

    // Detailed print: each coupon with its lines.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    // Index 1 picks the detailed list. It is chosen after F4 and before F10, so the run that
    // follows is made with it, and it reads coupon 3 afresh as withdrawn.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    f->TB_PRINT->click();
    pump();
    // Nothing was printed earlier in this test, so exactly one text is expected and at(0) is the
    // detailed print.
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA TAGLIANDI")));
    EXPECT_LT(t.indexOf(QStringLiteral("FILTRO")), t.indexOf(QStringLiteral("PASTIGLIE")));
    // A coupon's heading comes before its own lines: the subject of coupon 1 before its FILTRO,
    // which in turn comes before the line of coupon 3.
    EXPECT_LT(t.indexOf(QStringLiteral("Tagliando auto")), t.indexOf(QStringLiteral("FILTRO")));
    // The coupon's headings and its lines' headings.
    for (const char *titolo : {"TAGLIANDO", "Consegna", "Nominativo", "operatore", "Oggetto", "Documento", "Generale",
                               "Codice", "Qta'", "% Sc.1", "% Sc.L"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titolo))) << titolo;

    // The grid's workbook: bands, captions, the three coupons as shown (1
    // worked, 3 withdrawn on the other workstation), the count and 427.
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("tagliandi.xlsx"));
    // The file name is queued before the click, because the export asks for it while the click is
    // being handled.
    servizi.files.answers = {file};
    f->TB_EXCEL->click();
    pump();
    // The cells are joined by bars with the empty ones left out, so rows differ in length: coupon
    // 3 has a delivery date but no customer and goes from the date straight to 244. The last row
    // is the count 3, the sum 122 + 61 + 244 = 427, and two zeros for the taxable amount and the
    // tax, which the fixture does not fill.
    EXPECT_EQ(Celle_cartella_excel(file),
              QStringLiteral("Lista TAGLIANDI|CLIENTE|TOTALE|numero|data|stato|consegna al|data ritiro|operatore|"
                             "addetto|mc|ss|ragione sociale|generale|imponibile|iva|nomninativo|telefono|oggetto|"
                             "problema|problema|note|note|"
                             "1|2025-03-01 00:00:00|Lavorato|2|1|BAZAR ALFA|122|Mario D'Angelo|Tagliando auto|"
                             "2|2025-03-05 00:00:00|Ritirato|2|1|BAZAR ALFA|61|Luca Neri|Gomme|"
                             "3|2025-03-10 00:00:00|Ritirato|2025-03-15 00:00:00|244|Anna Bo|Freni|3|427|0|0"));
}

TEST(ModelloTagliandi, ShippedTemplateIsTheBuiltInLayout)
{
    // Compares the template file with the layout built into the form; a difference comes back as
    // text, which the failure then prints.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Tagliandi - Lista per numero.RTM"), TFM_SSTAGNUM::Layout_interno()),
              QString());
}
