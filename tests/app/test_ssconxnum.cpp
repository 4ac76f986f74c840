// The vehicle contracts list reached from the main menu: the selections
// against contracts worked out by hand (the open state takes an empty one
// and neither "A" nor "F" in either case), the grid's sums without the
// cancelled contract, the accessory lines in front and back, the full print
// with its two summary blocks and the reduced print from the grid.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "reports/per_numero/u_ssconxnum.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"
#include "support/disegnatore_prova.h"
#include "support/liste_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Contracts (number, date, state, kind, model, total, paid, balance, registration):
//   1  01.03.2025  F  I  SCOOTER50  2000   500  1500  100 + 50
//   2  05.03.2025  A     MOTO125    1000     0  1000  (model not on file)
//   3  10.03.2025     L  SCOOTER50  3000  1000  2000   80
//   4  12.03.2025  f               500   500     0
// Contract 1 has one accessory line (CASCO).
class ListaContratti : public AppFixture
{
protected:
    // Held by pointer so that the menu can be built after the base SetUp and destroyed before the
    // base TearDown, which a plain member could not do.
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // Both revisions are made equal, so a comparison of the archives with the program finds no
        // difference.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella contratt, contraac, clienti, mezzi, ditta;
        // The first pair is spelled out because the list's element type is deduced from it; the
        // entries in bare braces then convert to that type.
        for (auto [t, n] : {std::pair{&contratt, "CONTRATT"},
                            {&contraac, "CONTRAAC"},
                            {&clienti, "CLIENTI"},
                            {&mezzi, "MEZZI"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        // The company row is added just when the table is empty, so a row the base fixture may
        // have left is not doubled.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Bazar Alfa")}});
        // SCOOTER50 is the one model put on file here: contract 2's MOTO125 finds no description,
        // and its DESCMEZZO cell is expected to be empty.
        aggiungi(mezzi, {{"CODICE", QStringLiteral("SCOOTER50")}, {"DESC", QStringLiteral("Scooter 50 cc")}});
        // The rows mix an upper-case "F", a lower-case "f", an "A" and an empty state, so each
        // reading of STATO has a contract. Changing a figure here means working out again the
        // footers and print totals expected below.
        const struct
        {
            int numero, giorno;
            const char *stato, *tipo, *mezzo;
            double totale, versato, saldo, imm, imme;
        } c[] = {{1, 1, "F", "I", "SCOOTER50", 2000, 500, 1500, 100, 50},
                 {2, 5, "A", "", "MOTO125", 1000, 0, 1000, 0, 0},
                 {3, 10, "", "L", "SCOOTER50", 3000, 1000, 2000, 80, 0},
                 {4, 12, "f", "", "", 500, 500, 0, 0, 0}};
        // The contracts all belong to customer 2/1 in March 2025. AZIENDA_F is filled on number 3
        // alone, so its text in the full print shows that this row came through.
        for (const auto &x : c)
            aggiungi(contratt, {{"NUMERO", x.numero},
                                {"DATA", QDate(2025, 3, x.giorno)},
                                {"STATO", QString::fromLatin1(x.stato)},
                                {"TIPO", QString::fromLatin1(x.tipo)},
                                {"MEZZO", QString::fromLatin1(x.mezzo)},
                                {"MMCC", 2},
                                {"SSSS", 1},
                                {"TIMPTOT", x.totale},
                                {"TIMPVER", x.versato},
                                {"TIMPSAL", x.saldo},
                                {"IMPIMMLIB", x.imm},
                                {"IMPIMMLIBE", x.imme},
                                {"AZIENDA_F", x.numero == 3 ? QStringLiteral("FINDOMESTIC") : QString()}});
        // The line repeats both the number and the date of contract 1. The other contracts get
        // none, which gives the test one with details and some without.
        aggiungi(contraac, {{"NUMERO", 1},
                            {"DATA", QDate(2025, 3, 1)},
                            {"ARTICOLO", QStringLiteral("CASCO")},
                            {"QTA", 1},
                            {"IMPORTO", 80}});
        // Prints are collected from here on: each one adds its text to testi, so the tests count
        // the entries and read them in print order.
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test early with the form still open, so it is closed here,
        // and pending events run before the menu is destroyed.
        if (FM_SSCONXNUM)
            FM_SSCONXNUM->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const { return ultimoTesto(servizi.prompts); }
    static QStringList colonna(TFM_SSCONXNUM *f, const char *campo) { return colonnaLista(f->Lista(), campo); }
    // Reads a footer cell by field name rather than by column position, so moving a column does
    // not break the checks; padding is trimmed off.
    static QString piede(TFM_SSCONXNUM *f, const char *campo)
    {
        return f->Lista()->griglia->footerText(f->Lista()->Colonna(QString::fromLatin1(campo))).trimmed();
    }
    // The figure printed after a caption, blanks squeezed.
    static QString dopo(const QString &testo, const QString &didascalia, int volta = 0)
    {
        // Starting at -1 makes the first search begin at position 0, and each further pass resumes
        // one character after the last hit. With volta 0 the first occurrence is used, with volta
        // 1 the second.
        int i = -1;
        for (int k = 0; k <= volta; ++k)
            i = int(testo.indexOf(didascalia, i + 1));
        if (i < 0)
            return {};
        // Blanks and line breaks after the caption are dropped, then the text is cut at the next
        // white space: "Contratti :   2.500,00 Versamenti" gives "2.500,00".
        return testo.mid(i + didascalia.size()).trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
    }
};

} // namespace

TEST_F(ListaContratti, SelectionsSumsAccessoriesAndPrints)
{
    m->Clic_voce(QStringLiteral("SSCONXNUM"));
    pump();
    TFM_SSCONXNUM *f = FM_SSCONXNUM;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Contratti - Lista per Numero"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    // The end number is proposed from the archive: 4 is the highest contract stored in SetUp.
    EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text().trimmed(), QStringLiteral("4"));

    // Each case is a label, a change to the selections and the numbers expected in order. The
    // cases do not add up: "model" expects 1 and 3, which would be impossible with the "cancelled"
    // choice before it still in force. The model is typed in lower case and still finds SCOOTER50.
    // Totals 3000, 2000, 1000 and 500 give the order 3, 1, 2, 4.
    provaSelezioni(f, f->ME_DATAELAB, "NUMERO",
                   {
                       {"defaults", [] {}, {"1", "2", "3", "4"}},
                       {"open", [f] { f->CB_STATO->setCurrentIndex(1); }, {"3"}},
                       {"invoiced", [f] { f->CB_STATO->setCurrentIndex(2); }, {"1", "4"}},
                       {"cancelled", [f] { f->CB_STATO->setCurrentIndex(3); }, {"2"}},
                       {"model", [f] { f->ED_MEZZO->setText(QStringLiteral("scooter50")); }, {"1", "3"}},
                       {"total descending", [f] { f->CB_ORDINAMENTO->setCurrentIndex(8); }, {"3", "1", "2", "4"}},
                   },
                   servizi.prompts);

    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    // The state is shown in words: "F" and "f" both read Fatturato, "A" reads Annulato and the
    // empty one of contract 3 reads Aperto.
    EXPECT_EQ(colonna(f, "STATOCON"), (QStringList{"Fatturato", "Annulato", "Aperto", "Fatturato"}));
    // The two blanks have different causes: contract 2 names a model that is not on file, contract
    // 4 names none.
    EXPECT_EQ(colonna(f, "DESCMEZZO"), (QStringList{"Scooter 50 cc", "", "Scooter 50 cc", ""}));
    // Every row counted; the cancelled 1000 left out of the sums:
    // 2000 + 3000 + 500, registrations 150 + 80.
    EXPECT_EQ(piede(f, "NUMERO"), QStringLiteral("4"));
    EXPECT_EQ(piede(f, "TIMPTOT"), QStringLiteral("5.500,00"));
    // Balances 1500 + 2000 + 0; the cancelled contract's 1000 would have made it 4.500,00.
    EXPECT_EQ(piede(f, "TIMPSAL"), QStringLiteral("3.500,00"));
    EXPECT_EQ(piede(f, "TOTIMMLIB"), QStringLiteral("230,00"));
    // The print button goes with the list: it is visible here and hidden while the accessories are
    // in front.
    EXPECT_TRUE(f->TB_PRINT->isVisible());

    // The accessories of contract 1 in front, then back; contract 2 has none.
    ui::DataGrid *g = f->Lista()->griglia;
    // The handler is called directly, without a mouse event, so the row it works on must be made
    // current first.
    g->setCurrentIndex(g->gridModel()->index(0, 0));
    f->DBG_LISDblClick();
    pump();
    ASSERT_TRUE(f->Dettaglio_davanti());
    EXPECT_EQ(f->Dettaglio()->griglia->gridModel()->rowCount(), 1);
    EXPECT_FALSE(f->TB_PRINT->isVisible());
    f->DBG_DETBandClick();
    pump();
    EXPECT_FALSE(f->Dettaglio_davanti());
    g->setCurrentIndex(g->gridModel()->index(1, 0));
    f->DBG_LISDblClick();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Contratto senza dettagli"));
    EXPECT_FALSE(f->Dettaglio_davanti());
    // The refusal must leave the list usable: still in front, and its grid enabled.
    EXPECT_TRUE(g->isEnabled());

    // Full print: invoiced 1 and 4 (2 contracts, 2500, paid 1000, balance
    // 1500, registrations of kind I 150); to invoice 3 (3000, logbooks 80).
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA CONTRATTI")));
    EXPECT_TRUE(t.contains(QStringLiteral("FINDOMESTIC")));
    // The report's own captions, not the grid's.
    for (const char *titolo :
         {"CONTRATTO", "Cliente", "commessa", "Modello", "Imp. sconto", "Versamento", "Targhetta", "Chiavi in mano"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titolo))) << titolo;
    EXPECT_FALSE(t.contains(QStringLiteral("Targetta")));
    // This has to be an ASSERT: the position found next is used to cut the text, and a missing
    // title would give -1.
    ASSERT_TRUE(t.contains(QStringLiteral("RIEPILOGO CONTRATTI FATTURATI"))) << t.toStdString();
    const int fatturati = int(t.indexOf(QStringLiteral("RIEPILOGO CONTRATTI FATTURATI")));
    // Everything before the summaries is cut off, so that captions in the contract rows cannot be
    // counted. From here occurrence 0 of a caption belongs to the invoiced block and occurrence 1
    // to the block still to invoice.
    t = t.mid(fatturati);
    EXPECT_EQ(dopo(t, QStringLiteral("Numero :")), QStringLiteral("2"));
    EXPECT_EQ(dopo(t, QStringLiteral("Contratti :")), QStringLiteral("2.500,00"));
    EXPECT_EQ(dopo(t, QStringLiteral("Versamenti :")), QStringLiteral("1.000,00"));
    // The 100 + 50 of contract 1; contract 4, the other invoiced one, has no registration amounts.
    EXPECT_EQ(dopo(t, QStringLiteral("Immatricolazioni :")), QStringLiteral("150,00"));
    EXPECT_EQ(dopo(t, QStringLiteral("Numero :"), 1), QStringLiteral("1"));
    EXPECT_EQ(dopo(t, QStringLiteral("Contratti :"), 1), QStringLiteral("3.000,00"));
    // Contract 3 is of kind "L", so its 80 is expected under Libretti and not under
    // Immatricolazioni. The first block carries the same caption, hence the second occurrence.
    EXPECT_EQ(dopo(t, QStringLiteral("Libretti :"), 1), QStringLiteral("80,00"));

    // The reduced print, also from the grid.
    press(g, Qt::Key_F4);
    pump();
    // F4 has gone back to the selections, where the kind of print is chosen: entry 2 is the
    // reduced one, entry 1 the one with accessories. The list must be run again before printing.
    f->CB_TIPOLISTA->setCurrentIndex(2);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2);
    const QString r = stampe->testi.at(1);
    // Invoiced 1 and 4 (2500); to invoice 3 (3000); the counts sit under
    // the blocks' own captions.
    EXPECT_EQ(dopo(r, QStringLiteral("N. Contratti Fatturati :")), QStringLiteral("2")) << r.toStdString();
    EXPECT_EQ(dopo(r, QStringLiteral("Totale Contratti Fatturati :")), QStringLiteral("2.500,00"));
    // Here each block has captions of its own, so the first occurrence is enough and the text need
    // not be cut.
    EXPECT_EQ(dopo(r, QStringLiteral("N. Contratti da Fatturare :")), QStringLiteral("1"));
    EXPECT_EQ(dopo(r, QStringLiteral("Totale Contratti da Fatturare :")), QStringLiteral("3.000,00"));
    EXPECT_FALSE(stampe->testi.at(1).contains(QStringLiteral("Immatricolazioni")));

    // The detailed print opens the accessories under their captions.
    press(g, Qt::Key_F4);
    pump();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 3);
    const QString d = stampe->testi.at(2);
    // CASCO is the article of the one accessory line stored, so finding it shows that the print
    // went down to the details of contract 1.
    EXPECT_TRUE(d.contains(QStringLiteral("CASCO"))) << d.toStdString();
    for (const char *titolo : {"Codice", "Um", "Iva", "% Sc.1", "% Sc.L", "Col.", "Tag."})
        EXPECT_TRUE(d.contains(QString::fromUtf8(titolo))) << titolo;
}

// No fixture is needed, since the layouts come from static methods. An empty string means that the
// template file and the built-in layout do not differ, so a change to one must be made in the
// other too.
TEST(ModelliContratti, ShippedTemplatesAreTheBuiltInLayouts)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Contratti - Lista per numero.RTM"), TFM_SSCONXNUM::Layout_interno()),
              QString());
    EXPECT_EQ(Differenza_modello(QStringLiteral("Contratti - Lista per numero - Ridotta.RTM"),
                                 TFM_SSCONXNUM::Layout_ridotto()),
              QString());
}

TEST_F(ListaContratti, DesignerStaysOpenAndKeepsTheSelection)
{
    // The models folder is set before the form is opened. The path is joined at compile time from
    // the source directory macro, so the test does not depend on the working directory.
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    m->Clic_voce(QStringLiteral("SSCONXNUM"));
    pump();
    ASSERT_NE(FM_SSCONXNUM, nullptr);
    showActive(FM_SSCONXNUM);
    EXPECT_TRUE(
        Disegnatore_aperto_senza_azzerare(FM_SSCONXNUM->Image4, FM_SSCONXNUM->Report(), FM_SSCONXNUM->ED_SIGLA));
}
