// The loan contracts list reached from the main menu: the walk by date
// worked out by hand (a contract without date only without a start date,
// the end date included, the customer), the three orders, the notes and
// penalties on a click, the contract document opened only when safe, the
// interventions in front and back, the print with its interventions.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "reports/per_numero/u_sscomnum.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"
#include "support/liste_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Contracts (number, date, customer, goods, installation, document):
//   1  01.02.2025  2/1 Bazar Alfa    1000  200  contratto1.pdf (on disk), penalty
//   2  15.02.2025  3/5 (missing)      500    0  avvia.exe (a program)
//   3  -           2/1 Bazar Alfa     300    0  https://www.esempio.it/c3, a note
//   4  01.03.2025  2/1 Bazar Alfa     100    0
// Contract 1 has two interventions: 10.02.2025 50 and 01.03.2025 70.
class ListaComodato : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella, documenti;
    std::unique_ptr<Stampe_pdf> stampe;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        for (const char *n : {"contratto1.pdf", "avvia.exe"}) {
            QFile f(QDir(documenti.path()).filePath(QString::fromLatin1(n)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        Tabella comodato, comointe, clienti, ditta;
        for (auto [t, n] :
             {std::pair{&comodato, "COMODATO"}, {&comointe, "COMOINTE"}, {&clienti, "CLIENTI"}, {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Bazar Alfa")}});
        const QString pdf = QDir(documenti.path()).filePath(QStringLiteral("contratto1.pdf"));
        const QString exe = QDir(documenti.path()).filePath(QStringLiteral("avvia.exe"));
        const struct
        {
            int numero;
            QDate data;
            int mmcc, ssss;
            double bene, installazione;
            QString documento, penali, note;
        } c[] = {{1, QDate(2025, 2, 1), 2, 1, 1000, 200, pdf, QStringLiteral("Penale 100 euro"), QString()},
                 {2, QDate(2025, 2, 15), 3, 5, 500, 0, exe, QString(), QString()},
                 {3, QDate(), 2, 1, 300, 0, QStringLiteral("https://www.esempio.it/c3"), QString(),
                  QStringLiteral("Senza data")},
                 {4, QDate(2025, 3, 1), 2, 1, 100, 0, QString(), QString(), QString()}};
        for (const auto &x : c)
            aggiungi(comodato, {{"NUMERO", x.numero},
                                {"DATA", x.data},
                                {"MMCC", x.mmcc},
                                {"SSSS", x.ssss},
                                {"COSTOBEN", x.bene},
                                {"COSTOINS", x.installazione},
                                {"DURATA", QStringLiteral("24 mesi")},
                                {"CONTRATTO", x.documento},
                                {"PENALI", x.penali},
                                {"NOTE", x.note}});
        aggiungi(comointe, {{"NUMERO", 1},
                            {"DATA", QDate(2025, 2, 1)},
                            {"DATAINT", QDate(2025, 2, 10)},
                            {"COSTO", 50},
                            {"NOTE", QStringLiteral("Sostituito filtro")}});
        aggiungi(comointe, {{"NUMERO", 1}, {"DATA", QDate(2025, 2, 1)}, {"DATAINT", QDate(2025, 3, 1)}, {"COSTO", 70}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSCOMNUM)
            FM_SSCOMNUM->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const { return ultimoTesto(servizi.prompts); }
    static QStringList colonna(TFM_SSCOMNUM *f, const char *campo) { return colonnaLista(f->Lista(), campo); }
    // A click on a row's cell of the list.
    static void clic(TFM_SSCOMNUM *f, int riga, const char *campo)
    {
        ui::DataGrid *g = f->Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(riga, f->Lista()->Colonna(QString::fromLatin1(campo))));
        f->DBG_LISClick();
        pump();
    }
};

} // namespace

TEST_F(ListaComodato, WalkOrdersTextsDocumentsAndInterventions)
{
    m->Clic_voce(QStringLiteral("SSCOMNUM"));
    pump();
    TFM_SSCOMNUM *f = FM_SSCOMNUM;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Contratti di Comodato - Lista per Numero"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    // The dates of the first and last contract by date: the first has none.
    EXPECT_FALSE(f->Documenti().ME_DATAINI->date().isValid());
    EXPECT_EQ(f->Documenti().ME_DATAFIN->date(), QDate(2025, 3, 1));

    provaSelezioni(f, f->ME_DATAELAB, "NUMERO",
                   {
                       {"defaults", [] {}, {"1", "2", "3", "4"}},
                       {"from 15.02", [f] { f->Documenti().ME_DATAINI->setDate(QDate(2025, 2, 15)); }, {"2", "4"}},
                       {"up to 14.02", [f] { f->Documenti().ME_DATAFIN->setDate(QDate(2025, 2, 14)); }, {"1", "3"}},
                       {"customer",
                        [f] {
                            f->AE_MMCC->setText(QStringLiteral("2"));
                            f->AE_SSSS->setText(QStringLiteral("1"));
                        },
                        {"1", "3", "4"}},
                       {"by date", [f] { f->CB_ORDINAMENTO->setCurrentIndex(1); }, {"3", "1", "2", "4"}},
                       {"by customer", [f] { f->CB_ORDINAMENTO->setCurrentIndex(2); }, {"2", "1", "3", "4"}},
                   },
                   servizi.prompts);

    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    // The customer that no longer exists is listed without a name.
    EXPECT_EQ(colonna(f, "CLIENTE"), (QStringList{"Bazar Alfa", "", "Bazar Alfa", "Bazar Alfa"}));

    // Penalties and notes on a click; an empty one opens nothing.
    const size_t prima = servizi.prompts.calls.size();
    clic(f, 0, "PENALI");
    ASSERT_EQ(servizi.prompts.calls.size(), prima + 1);
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral("Penali Contratto"));
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Penale 100 euro"));
    clic(f, 0, "NOTE");
    EXPECT_EQ(servizi.prompts.calls.size(), prima + 1);
    clic(f, 2, "NOTE");
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral("Note Contratto"));

    // The documents: the file on disk opens, the program is refused, the
    // address opens after the user's yes.
    clic(f, 0, "CONTRATTO");
    ASSERT_EQ(servizi.desktop.opened.size(), 1u);
    EXPECT_TRUE(servizi.desktop.opened.back().endsWith(QStringLiteral("contratto1.pdf")));
    clic(f, 1, "CONTRATTO");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Il documento è un programma: apertura non consentita."));
    EXPECT_EQ(servizi.desktop.opened.size(), 1u);
    servizi.prompts.answers = {ui::IDYES};
    clic(f, 2, "CONTRATTO");
    ASSERT_EQ(servizi.desktop.opened.size(), 2u);
    EXPECT_EQ(servizi.desktop.opened.back(), QStringLiteral("url:https://www.esempio.it/c3"));

    // Enter on another column: contract 1's interventions in front; their
    // note on Enter; Esc back. Contract 4 has none.
    ui::DataGrid *g = f->Lista()->griglia;
    g->setCurrentIndex(g->gridModel()->index(0, f->Lista()->Colonna(QStringLiteral("DURATA"))));
    g->setFocus();
    press(g, Qt::Key_Return);
    pump();
    ASSERT_TRUE(f->Dettaglio_davanti());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Contratto N° 1 del 01.02.2025"));
    ui::DataGrid *d = f->Dettaglio()->griglia;
    ASSERT_EQ(d->gridModel()->rowCount(), 2);
    d->setCurrentIndex(d->gridModel()->index(0, f->Dettaglio()->Colonna(QStringLiteral("NOTE"))));
    press(d, Qt::Key_Return);
    pump();
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral("Note Intervento"));
    EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Sostituito filtro"));
    EXPECT_TRUE(f->Dettaglio_davanti());
    press(d, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(f->Dettaglio_davanti());
    EXPECT_EQ(f->SB_INFO->panelText(0), QString());
    g->setCurrentIndex(g->gridModel()->index(3, 0));
    f->DBG_LISDblClick();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Contratto senza Interventi"));

    // The print with the interventions open: 1000 + 500 + 300 + 100 goods,
    // 200 installation, four contracts.
    press(g, Qt::Key_F4);
    pump();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA CONTRATTI DI COMODATO")));
    EXPECT_TRUE(t.contains(QStringLiteral("per numero")));
    EXPECT_TRUE(t.contains(QStringLiteral("PENALI. Penale 100 euro"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Sostituito filtro")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.900,00")));
    // The column headings of the contracts and of their interventions.
    for (const char *titolo : {"CONTRATTO", "ragione sociale", "Costo", "bene", "installazione", "GG int.", "ordini",
                               "Durata", "PENALI E NOTE", "INTERVENTI", "costo", "note"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titolo))) << titolo;
    EXPECT_FALSE(f->Risultato());
}

TEST(ModelloComodato, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Comodato - Lista per numero.RTM"), TFM_SSCOMNUM::Layout_interno()),
              QString());
}
