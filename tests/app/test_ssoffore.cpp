// The workshop hours report reached from the main menu: the defaults, the
// date checks, one mechanic over two days worked by hand (one sheet worked
// three hours, one working day without sheets), the day and summary grids,
// the print with its closing summary and the summary grid's workbook.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "reports/imballi_officina/u_ssoffore.h"
#include "selezioni/lista_selezione.h"
#include "support/disegnatore_prova.h"
#include "support/liste_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// ROSSI MARIO (record 1), 8.00 a day Monday to Friday; BIANCHI (record 2)
// without schedule. Sheet 21 (03.03.2025, invoiced, repair) worked 3h by
// ROSSI, 3.00 sold; sheet 22 (04.03, open) does not count but ends the data.
class ReportOre : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella meccani, officina, offtempo, ditta;
        for (auto [t, n] :
             {std::pair{&meccani, "MECCANI"}, {&officina, "OFFICINA"}, {&offtempo, "OFFTEMPO"}, {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        modifica(ditta, 1, {{"DI_DATAILA", QDate(2025, 1, 1)}, {"DI_DATAFLA", QDate(2025, 12, 31)}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("ROSSI MARIO")},
                           {"ORELUN", 8},
                           {"OREMAR", 8},
                           {"OREMER", 8},
                           {"OREGIO", 8},
                           {"OREVEN", 8}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("BIANCHI")}});
        aggiungi(officina, {{"NUMERO", 21},
                            {"DATA", QDate(2025, 3, 3)},
                            {"STATO", QStringLiteral("F")},
                            {"MECCANICO", 1},
                            {"T_LAV", QStringLiteral("R")},
                            {"TIMP", 300},
                            {"TMD", 120},
                            {"TOREMD", 3}});
        aggiungi(officina, {{"NUMERO", 22}, {"DATA", QDate(2025, 3, 4)}, {"STATO", QStringLiteral("A")}});
        aggiungi(offtempo, {{"NUMERO", 21}, {"DATA", QDate(2025, 3, 3)}, {"MECCANICO", 1}, {"ORE", 3}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSOFFORE)
            FM_SSOFFORE->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const { return ultimoTesto(servizi.prompts); }
    static QString cella(Lista_selezione *l, int riga, const char *campo)
    {
        ui::DataGrid *g = l->griglia;
        return g->gridModel()->index(riga, l->Colonna(QString::fromLatin1(campo))).data().toString().trimmed();
    }
};

} // namespace

TEST_F(ReportOre, TwoDaysOfOneMechanicByHand)
{
    m->Clic_voce(QStringLiteral("SSOFFORE"));
    pump();
    TFM_SSOFFORE *f = FM_SSOFFORE;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Schede Officina - Report Ore Lavorate"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    // The first and last mechanic by name, the working year.
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("BIANCHI"));
    EXPECT_EQ(f->ED_CODICEFIN->text(), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(f->ME_DATAINI->date(), QDate(2025, 1, 1));
    EXPECT_EQ(f->ME_DATAFIN->date(), QDate(2025, 12, 31));
    EXPECT_EQ(f->CB_GIORNI->currentIndex(), 1);

    f->ME_DATAINI->setDate({});
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Specificare la data iniziale"));
    f->ME_DATAINI->setDate(QDate(2026, 1, 1));
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_FALSE(f->Risultato());

    // The year is cut to 03.03 - 04.03, the dates the sheets hold.
    f->ME_DATAINI->setDate(QDate(2025, 1, 1));
    press(f->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    Lista_selezione *giorni = f->Lista(), *riepilogo = f->Riepilogo();
    // Mechanic and month group rows, then the two days.
    ASSERT_EQ(giorni->Righe().rows().size(), 2u);
    // 03.03: 8.00 available, 3.00 worked and sold, 5.00 left (negative);
    // 04.03 a working day without sheets.
    EXPECT_EQ(giorni->Righe().row(0).values[size_t(giorni->Colonna(QStringLiteral("TORELAV")))].toDouble(), 3);
    EXPECT_EQ(giorni->Righe().row(0).values[size_t(giorni->Colonna(QStringLiteral("TOREDIF")))].toDouble(), -5);
    EXPECT_EQ(giorni->Righe().row(1).values[size_t(giorni->Colonna(QStringLiteral("TOREPRE")))].toDouble(), 8);
    // BIANCHI has no schedule and no sheet: no row. ROSSI over the period:
    // 16.00 available, 3.00 worked, 13.00 left; productivity and yield
    // 180/960 = 18.75 %, efficiency 100 %.
    ASSERT_EQ(riepilogo->Righe().rows().size(), 1u);
    ui::DataGrid *r = riepilogo->griglia;
    const int riga = 0;
    EXPECT_EQ(cella(riepilogo, riga, "MECCANICO"), QStringLiteral("ROSSI MARIO / 1"));
    // Hours and minutes as the stored number: 16 hours "16,00".
    EXPECT_EQ(cella(riepilogo, riga, "OREPRE"), QStringLiteral("16,00"));
    EXPECT_EQ(cella(riepilogo, riga, "ORELAV"), QStringLiteral("3,00"));
    EXPECT_EQ(cella(riepilogo, riga, "OREDIF"), QStringLiteral("-13,00"));
    EXPECT_EQ(cella(riepilogo, riga, "PER_PROD"), QStringLiteral("18,8"));
    EXPECT_EQ(cella(riepilogo, riga, "PER_EFFI"), QStringLiteral("100,0"));
    EXPECT_EQ(r->footerText(riepilogo->Colonna(QStringLiteral("OREPRE"))).trimmed(), QStringLiteral("16,00"));
    EXPECT_EQ(r->footerText(riepilogo->Colonna(QStringLiteral("TOTIN"))).trimmed(), QStringLiteral("1"));

    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("SCHEDE OFFICINA - REPORT ORE LAVORATE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato dal 01.01.2025 al 31.12.2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PRODUTTIVITA'")));
    // The mechanic's coefficients as percentages: 18,75 and 100.
    EXPECT_TRUE(t.contains(QStringLiteral("18,8%"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100,0%")));
    EXPECT_TRUE(t.contains(QStringLiteral("RIEPILOGO FINALE")));
    EXPECT_GE(t.count(QStringLiteral("ROSSI MARIO / 1")), 2) << t.toStdString();

    // The summary grid in focus goes to the workbook: the mechanic (blank
    // zeros), then the footer of the run's totals.
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("ore.xlsx"));
    servizi.files.answers = {file};
    r->setFocus();
    f->TB_EXCEL->click();
    pump();
    const QString out = celleCartella(file);
    EXPECT_TRUE(out.contains(
        QStringLiteral("ROSSI MARIO / 1|16|3|-13|3|1|18.75|100|18.75|3|16|0|3|0|-13|3|1|18.75|100|18.75|")))
        << out.toStdString();
}

// Esc over the days of a long period: No goes on to the grids, Yes clears
// the form with nothing shown.
TEST_F(ReportOre, EscAsksAndStops)
{
    struct Intervallo_zero
    {
        Intervallo_zero() { Passo_operazione::Intervallo() = 0; }
        ~Intervallo_zero() { Passo_operazione::Intervallo() = 100; }
    } intervallo;
    {
        // Working time at the year's end: the period runs to December.
        Tabella offtempo;
        apriTabella(offtempo, QStringLiteral("OFFTEMPO"));
        aggiungi(offtempo, {{"NUMERO", 22}, {"DATA", QDate(2025, 12, 30)}, {"MECCANICO", 2}, {"ORE", 1}});
    }
    m->Clic_voce(QStringLiteral("SSOFFORE"));
    pump();
    TFM_SSOFFORE *f = FM_SSOFFORE;
    ASSERT_NE(f, nullptr);
    showActive(f);
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        const auto prima = servizi.prompts.calls.size();
        servizi.prompts.answers = {risposta};
        QApplication::postEvent(f->ED_CODICEINI, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        press(f->ED_CODICEINI, Qt::Key_F10);
        pump();
        ASSERT_GT(servizi.prompts.calls.size(), prima);
        EXPECT_EQ(servizi.prompts.calls.at(prima).text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(servizi.prompts.calls.at(prima).caption, QStringLiteral(" Report Ore Lavorate "));
        EXPECT_EQ(f->Risultato(), risposta == ui::IDNO);
        if (risposta == ui::IDNO)
            press(f->Lista()->griglia, Qt::Key_F4);
        pump();
    }
}

// The designer picture leaves the selection as it was typed.
TEST_F(ReportOre, TheDesignerPictureKeepsTheSelection)
{
    m->Clic_voce(QStringLiteral("SSOFFORE"));
    pump();
    TFM_SSOFFORE *f = FM_SSOFFORE;
    ASSERT_NE(f, nullptr);
    showActive(f);
    enterField(f->ED_CODICEINI, QStringLiteral("ROSSI MARIO"));
    f->ME_DATAINI->setDate(QDate(2025, 3, 1));
    const Disegnatore_cliccato d = Clicca_disegnatore(f->Image4, f->Report());
    if (d.aperto) {
        d.aperto->close();
        pump();
    }
    EXPECT_EQ(f->ED_CODICEINI->text(), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(f->ME_DATAINI->date(), QDate(2025, 3, 1));
}

// An unknown name opens the mechanics by name, then their code.
TEST_F(ReportOre, AnUnknownNameOpensTheMechanicsList)
{
    m->Clic_voce(QStringLiteral("SSOFFORE"));
    pump();
    TFM_SSOFFORE *f = FM_SSOFFORE;
    ASSERT_NE(f, nullptr);
    showActive(f);
    Lista_vista lista;
    driveModal({vistaLista(lista)});
    enterField(f->ED_CODICEINI, QStringLiteral("ZZ"));
    pump();
    EXPECT_EQ(lista.titolo, QStringLiteral("Meccanico"));
    EXPECT_EQ(lista.colonne, (QStringList{"meccanico", "codice"}));
    EXPECT_EQ(f->ED_CODICEINI->text(), QString());
}

TEST(ModelloOreLavorate, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(
        Differenza_modello(QStringLiteral("Schede Officina - Report ore lavorate.RTM"), TFM_SSOFFORE::Layout_interno()),
        QString());
}
