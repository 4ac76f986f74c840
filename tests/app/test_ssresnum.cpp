// The returns list reached from the main menu: the default ranges, each
// filter against the returns' lines worked out by hand (the defect typed
// in lower case, the carrier 0, the return's series on the header and the
// documents' on the line), each return's own fields printed once over its
// lines, an unknown defect printing empty, the empty result.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "reports/per_numero/u_ssresnum.h"
#include "selezioni/selezione_documenti.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Returns (number, date, series, customer, destination) and their lines
// (article, document series, carrier, defect, cause):
//   1  10.03.2025  R1  2/1 BAZAR ALFA  MAGAZZINO NORD  VITE FA 1 ROT TRA; DADO FA 1 ROT USO; BULLONE FA 1 XXX
//   2  12.03.2025  R2  2/1             -               CHIODO FB 2 MANC
//   3  05.04.2025  R1  3/12 LODI       -               RONDELLA FA 0
class ListaResi : public AppFixture
{
protected:
    // The menu is created in SetUp and destroyed in TearDown, after the list form has been closed
    // and before the base fixture is taken down.
    std::unique_ptr<TFM_MENU> m;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // Both revisions are given the same value, so the session finds no difference between the
        // archives and the program when the menu entry is clicked later.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella resi, resimov, residif, resicau, vettori, clienti, ditta;
        // Only the first element names std::pair. It fixes the type of the whole list, and the
        // bare braces after it convert to that type. The table names decay to pointers, so names
        // of different lengths fit together.
        for (auto [t, n] : {std::pair{&resi, "RESI"},
                            {&resimov, "RESIMOV"},
                            {&residif, "RESIDIF"},
                            {&resicau, "RESICAU"},
                            {&vettori, "VETTORI"},
                            {&clienti, "CLIENTI"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        // The company row is added only to an empty table, so a fixture that already brings one
        // does not end up with two.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("BAZAR ALFA")}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", QStringLiteral("LODI")}});
        aggiungi(residif, {{"CODICE", QStringLiteral("ROT")}, {"DIFETTO", QStringLiteral("Rottura")}});
        aggiungi(residif, {{"CODICE", QStringLiteral("MANC")}, {"DIFETTO", QStringLiteral("Mancante")}});
        aggiungi(resicau, {{"CODICE", QStringLiteral("TRA")}, {"CAUSA", QStringLiteral("Trasporto")}});
        aggiungi(resicau, {{"CODICE", QStringLiteral("USO")}, {"CAUSA", QStringLiteral("Uso improprio")}});
        // A carrier's code is the record number aggiungi returns, written back in a second step
        // because it is known only after the row exists. The tests count on BRT being 1 and SDA
        // being 2, so the order of the two names matters.
        for (const char *nome : {"BRT", "SDA"}) {
            const uint32_t r = aggiungi(vettori, {{"NOMINATIVO", QString::fromLatin1(nome)}});
            modifica(vettori, r, {{"CODICE", double(r)}});
        }
        aggiungi(resi, {{"NUMERO", 1},
                        {"DATA", QDate(2025, 3, 10)},
                        {"SIGLA", QStringLiteral("R1")},
                        {"MMCC", 2},
                        {"SSSS", 1},
                        {"DESTI_CONS", QStringLiteral("MAGAZZINO NORD")}});
        aggiungi(
            resi,
            {{"NUMERO", 2}, {"DATA", QDate(2025, 3, 12)}, {"SIGLA", QStringLiteral("R2")}, {"MMCC", 2}, {"SSSS", 1}});
        aggiungi(
            resi,
            {{"NUMERO", 3}, {"DATA", QDate(2025, 4, 5)}, {"SIGLA", QStringLiteral("R1")}, {"MMCC", 3}, {"SSSS", 12}});
        // The lines repeat the date and customer of their return, so a change to a header above
        // must be made here too. The series here is the document's (FA, FB), while R1 and R2 stand
        // only on the headers. That difference lets the two series filters be told apart.
        const struct
        {
            int numero, giorno, mese, mmcc, ssss;
            const char *articolo, *sigla;
            int vettore;
            const char *difetto, *causa;
        } righe[] = {{1, 10, 3, 2, 1, "VITE", "FA", 1, "ROT", "TRA"},
                     {1, 10, 3, 2, 1, "DADO", "FA", 1, "ROT", "USO"},
                     {1, 10, 3, 2, 1, "BULLONE", "FA", 1, "XXX", ""},
                     {2, 12, 3, 2, 1, "CHIODO", "FB", 2, "MANC", ""},
                     {3, 5, 4, 3, 12, "RONDELLA", "FA", 0, "", ""}};
        for (const auto &r : righe)
            aggiungi(resimov, {{"NUMERO", r.numero},
                               {"DATA", QDate(2025, r.mese, r.giorno)},
                               {"MMCC", r.mmcc},
                               {"SSSS", r.ssss},
                               {"ARTICOLO", QString::fromLatin1(r.articolo)},
                               {"QTA", 1},
                               {"NUMFAT", 10},
                               {"SIGLA", QString::fromLatin1(r.sigla)},
                               {"TIPODOC", QStringLiteral("F")},
                               {"CODVET", r.vettore},
                               {"TIPODIF", QString::fromLatin1(r.difetto)},
                               {"TIPOCAU", QString::fromLatin1(r.causa)}});
    }
    void TearDown() override
    {
        // The form is closed first and pump gives pending events their turn, then the menu goes,
        // and the base fixture comes last.
        if (FM_SSRESNUM)
            FM_SSRESNUM->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        // An empty string stands for no prompt at all, since last() must not be called on an empty
        // list. It also lets the failure messages below use the result without a check.
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(ListaResi, EachFilterPrintsTheLinesWorkedOut)
{
    ASSERT_TRUE(m->Voce(QStringLiteral("SSRESNUM"))->isEnabled());
    m->Clic_voce(QStringLiteral("SSRESNUM"));
    pump();
    // The form is reached through its global pointer, which is read only after the click and the
    // pump. The ASSERT stops the test before a null pointer is used.
    TFM_SSRESNUM *f = FM_SSRESNUM;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Resi - Lista per Numero"));
    // The faults come back as a list of strings, so comparing with an empty list makes a failure
    // print each fault instead of a bare false.
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    // The defaults come from the stored returns: 3 is the highest number, 10.03.2025 the date of
    // return 1 and 05.04.2025 that of return 3. Adding a return outside these limits changes all
    // three expectations.
    EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(f->Documenti().ME_DATAINI->dateText(), QStringLiteral("10.03.2025"));
    EXPECT_EQ(f->Documenti().ME_DATAFIN->dateText(), QStringLiteral("05.04.2025"));

    // A defect typed in lower case is found in upper case.
    enterField(f->ED_TIPODIF, QStringLiteral("rot"));
    EXPECT_EQ(f->ED_TIPODIF->text(), QStringLiteral("ROT"));
    EXPECT_EQ(f->LB_D_TIPODIF->text().trimmed(), QStringLiteral("Rottura"));
    enterField(f->AE_CODVET, QStringLiteral("2"));
    EXPECT_EQ(f->LB_D_CODVET->text().trimmed(), QStringLiteral("SDA"));
    // F4 empties the selection. Without it, ROT and carrier 2 would still be set when the first
    // case below expects the defaults to print all five lines.
    press(f->ME_DATAELAB, Qt::Key_F4);
    pump();
    EXPECT_TRUE(f->ED_TIPODIF->text().isEmpty());

    // This list is both the expected result of an unfiltered run and the set of articles looked
    // for in each print. An article added to the fixture has to be added here, or its presence
    // goes unchecked.
    const QStringList tutti{"VITE", "DADO", "BULLONE", "CHIODO", "RONDELLA"};
    struct Caso
    {
        const char *nome;
        std::function<void()> imposta;
        QStringList attesi; // empty: the message
    };
    // Each case sets only its own filter and relies on the run before it having reset the form.
    // Carrier 0 expects all five lines, not just RONDELLA, whose carrier is 0: a zero means no
    // filter. Series r1 keeps whole returns 1 and 3, hence four articles, while FB picks the
    // single line of return 2. The March case ends on 31.03 and so drops return 3, dated 05.04.
    const std::vector<Caso> casi = {
        {"defaults", [] {}, tutti},
        {"defect ROT", [f] { enterField(f->ED_TIPODIF, QStringLiteral("rot")); }, {"VITE", "DADO"}},
        {"cause USO", [f] { enterField(f->ED_TIPOCAU, QStringLiteral("USO")); }, {"DADO"}},
        {"carrier 2", [f] { enterField(f->AE_CODVET, QStringLiteral("2")); }, {"CHIODO"}},
        {"carrier 0", [f] { f->AE_CODVET->setText(QStringLiteral("0")); }, tutti},
        {"return series R1",
         [f] { f->ED_SIGLAR->setText(QStringLiteral("r1")); },
         {"VITE", "DADO", "BULLONE", "RONDELLA"}},
        {"documents' series FB", [f] { f->ED_SIGLA->setText(QStringLiteral("FB")); }, {"CHIODO"}},
        {"customer 3/12",
         [f] {
             enterField(f->AE_MMCC, QStringLiteral("3"));
             enterField(f->AE_SSSS, QStringLiteral("12"));
         },
         {"RONDELLA"}},
        {"March",
         [f] { f->Documenti().ME_DATAFIN->setDate(QDate(2025, 3, 31)); },
         {"VITE", "DADO", "BULLONE", "CHIODO"}},
        {"nothing", [f] { f->ED_SIGLA->setText(QStringLiteral("ZZ")); }, {}},
    };
    // The folder is declared before the print catcher that uses its path, so it is destroyed after
    // it.
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // The prompts are cleared so that ultimo() can report only a message raised by this case,
        // not one left by an earlier run.
        servizi.prompts.calls.clear();
        // The texts pile up over the cases, so a run is judged by growth: one more text when lines
        // are expected, none when the message is.
        const qsizetype prima = pdf.testi.size();
        k.imposta();
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        if (k.attesi.isEmpty()) {
            EXPECT_EQ(pdf.testi.size(), prima);
            EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Resi inesistenti con le selezioni impostate."));
        } else {
            // An ASSERT, because last() below must read this case's print and not the one before.
            // On failure the last prompt is shown, which usually tells why nothing was printed.
            ASSERT_EQ(pdf.testi.size(), prima + 1) << ultimo().toStdString();
            const QString t = pdf.testi.last();
            // All five articles are checked in both directions: with ROT, VITE and DADO must be
            // there, and BULLONE, CHIODO and RONDELLA must not.
            for (const QString &a : tutti)
                EXPECT_EQ(t.contains(a), k.attesi.contains(a)) << a.toStdString() << "\n" << t.toStdString();
        }
        // The run ends in the reset.
        EXPECT_TRUE(f->ED_SIGLA->text().isEmpty());
        EXPECT_TRUE(f->ED_TIPODIF->text().isEmpty());
    }

    // The first print: return 1's fields once over its three lines, by date.
    const QString t = pdf.testi.first();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA RESI CLIENTI"))) << t.toStdString();
    // The destination is stored once on return 1, which has three lines; a count of 3 would mean
    // the header fields are repeated on each line.
    EXPECT_EQ(t.count(QStringLiteral("MAGAZZINO NORD")), 1);
    EXPECT_EQ(t.count(QStringLiteral("BAZAR ALFA")), 2); // returns 1 and 2
    // indexOf gives the first occurrence, or -1 for a missing text. The count above and the
    // article checks of the first case have already shown that these texts are present, so the
    // comparisons really test order.
    EXPECT_LT(t.indexOf(QStringLiteral("MAGAZZINO NORD")), t.indexOf(QStringLiteral("VITE")));
    EXPECT_LT(t.indexOf(QStringLiteral("BULLONE")), t.indexOf(QStringLiteral("CHIODO")));
    EXPECT_LT(t.indexOf(QStringLiteral("CHIODO")), t.indexOf(QStringLiteral("RONDELLA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rottura")));
    EXPECT_TRUE(t.contains(QStringLiteral("Uso improprio")));
    // Return 1 has three lines with carrier 1, and the name is expected on each of them, unlike
    // the customer and the destination.
    EXPECT_EQ(t.count(QStringLiteral("BRT")), 3);
    // The headings over the return's fields and the carrier's code by its name.
    for (const char *titolo : {"RESO", "CLIENTE", "ragione sociale", "DESTINATARIO", "vettore"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(titolo))) << titolo;
    // The word boundary keeps a code such as 11 or 21 from matching, so the name must follow the
    // code 1 itself, with white space between.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b1\\s+BRT")))) << t.toStdString();
}

TEST(ModelloResi, ShippedTemplateIsTheBuiltInLayout)
{
    // An empty string means no difference. The layout exists twice, as a template file and in the
    // form's code, so a change to one has to be carried to the other for this to pass.
    EXPECT_EQ(Differenza_modello(QStringLiteral("Resi - Lista per numero.RTM"), TFM_SSRESNUM::Layout_interno()),
              QString());
}

TEST_F(ListaResi, DesignerStaysOpenAndKeepsTheSelection)
{
    // The templates are taken from the models folder of the source tree, whose path is joined to
    // the literal at compile time.
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    m->Clic_voce(QStringLiteral("SSRESNUM"));
    pump();
    ASSERT_NE(FM_SSRESNUM, nullptr);
    showActive(FM_SSRESNUM);
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(FM_SSRESNUM->Image4, FM_SSRESNUM->Report(), FM_SSRESNUM->ED_SIGLAR));
}

TEST_F(ListaResi, AnUnknownCodeOpensItsListOnTheNextCode)
{
    m->Clic_voce(QStringLiteral("SSRESNUM"));
    pump();
    TFM_SSRESNUM *f = FM_SSRESNUM;
    ASSERT_NE(f, nullptr);
    showActive(f);
    // Codes MANC, ROT and TRA, USO: the list stands on the first code after
    // the typed one, and Enter takes it.
    const struct
    {
        QLineEdit *campo;
        ui::DescLabel *descrizione;
        const char *scritto, *codice, *testo;
    } casi[] = {{f->ED_TIPODIF, f->LB_D_TIPODIF, "n", "ROT", "Rottura"},
                {f->ED_TIPOCAU, f->LB_D_TIPOCAU, "tx", "USO", "Uso improprio"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.scritto);
        // The answer is prepared before the code is typed, because the list opens as a modal
        // window while the field is being left and nothing after enterField runs until it closes.
        // Typed "n" falls after MANC and before ROT, so Enter takes ROT; "tx" falls after TRA and
        // gives USO.
        driveModal({[](QWidget *d) { press(listGrid(d), Qt::Key_Return); }});
        enterField(c.campo, QString::fromLatin1(c.scritto));
        pump();
        EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.codice));
        EXPECT_EQ(c.descrizione->text().trimmed(), QString::fromLatin1(c.testo));
    }
}
