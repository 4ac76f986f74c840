// The preparation sheets reached from the main menu: article lines only,
// valued without the header discounts, the record numbers, zone, notes and
// balance of each row of the work table, the sheet read back from its PDF
// with the hand-filled boxes, and the series typed with an asterisk.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/ordini/residui_righe.h"
#include "platform/report/pipeline.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "reports/ordini/u_ssordcresub.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuPreparazione : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    uint32_t bianchi = 0, ordine5 = 0, vite = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta, clienti, ordcli, ordmovc, articoli, artnote, zone, piapro;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_RAGIONE", "ROSSI SRL"}, {"DI_ANNOLAV", 2025}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_RAGIONE", "ROSSI SRL"}, {"DI_ANNOLAV", 2025}});
        ditta.Unlock(0);
        for (auto [t, nome] : {std::pair{&clienti, "CLIENTI"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&articoli, "ARTICOLI"},
                               {&artnote, "ARTNOTE"},
                               {&zone, "ZONE"},
                               {&piapro, "PIAPRO"}})
            apriTabella(*t, QLatin1String(nome));
        const uint32_t veneto = aggiungi(zone, {{"DESCRIZ", "VENETO"}});
        vite = aggiungi(articoli, {{"CODICE", "VITE"},
                                   {"DESC", "Vite M6"},
                                   {"UBICAZIONE", "A-01-3"},
                                   {"GIACENZA", 12.5},
                                   {"LOTTO_ECON", 50}});
        aggiungi(artnote, {{"CODICE", "VITE"},
                           {"NOTE_A", "Fragile"},
                           {"NOTE_B", "Tenere all'asciutto"},
                           {"NOTE_D", "Terza nota"},
                           {"NOTE_E", "Quinta nota"}});
        bianchi = aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}, {"COD_ZON", veneto}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 2}, {"RAG_SOC", "Verdi srl"}});
        // 400.00 in debit, 150.75 in credit this year.
        aggiungi(piapro, {{"PC_MMCC", 100}, {"PC_SSSS", 1}, {"ANNO", 2025}, {"PC_DARE", 400}, {"PC_AVERE", 150.75}});
        const QDate d5(2025, 3, 3), d6(2025, 3, 10);
        ordine5 = aggiungi(ordcli, {{"NUMERO", 5},
                                    {"DATA", d5},
                                    {"MMCC", 100},
                                    {"SSSS", 1},
                                    {"STATO", "P"},
                                    {"SIGLA_ORD", "AB1"},
                                    {"SCONTO1", 10},
                                    {"SCONTOPAG", 2.5}});
        aggiungi(ordcli, {{"NUMERO", 6}, {"DATA", d6}, {"MMCC", 100}, {"SSSS", 2}, {"SIGLA_ORD", "BA"}});
        auto riga = [&ordmovc](int numero, const QDate &data, int ssss, int dettaglio, const char *tipo,
                               const char *codice, double qtaord, double qtacons, double importo,
                               const char *um = "PZ") {
            aggiungi(ordmovc, {{"NUMERO", numero},
                               {"DATA", data},
                               {"MMCC", 100},
                               {"SSSS", ssss},
                               {"DETTAGLIO", dettaglio},
                               {"TIPO", tipo},
                               {"ARTICOLO", codice},
                               {"DESC", QStringLiteral("Riga ") + QLatin1String(codice)},
                               {"UM", um},
                               {"QTAORD", qtaord},
                               {"QTACONS", qtacons},
                               {"IMPORTO", importo}});
        };
        // Header discounts aside: 30.00 / 3 * 2 = 20.00.
        riga(5, d5, 1, 1, "A", "VITE", 3, 1, 30);
        riga(5, d5, 1, 2, "M", "PANDA", 1, 0, 9000);
        riga(5, d5, 1, 3, "V", ".2", 1, 0, 15);
        // Nothing ordered: no line to prepare, whatever was delivered.
        riga(5, d5, 1, 4, "A", "BULLONE", 0, -1, 5);
        // A gift line: printed, no value.
        riga(6, d6, 2, 1, "A", "DADO", 4, 0, 8, "OM");
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSORDCRESUB)
            FM_SSORDCRESUB->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST(SiglaPreparazione, AsteriskMatchesTheSecondCharacter)
{
    const struct
    {
        const char *digitata, *sigla;
        bool presa;
    } casi[] = {{"*B", "AB1", true}, {"*B", "XB", true},  {"*B", "BA", false},  {"*", "A", true},  {"*", "A 1", true},
                {"*", "AB", false},  {"AB", "AB ", true}, {"AB", "AB1", false}, {"", "XYZ", true}, {"*BC", "AB", true}};
    for (const auto &c : casi)
        EXPECT_EQ(Sigla_preparazione(QLatin1String(c.digitata), QLatin1String(c.sigla)), c.presa)
            << c.digitata << " " << c.sigla;
}

TEST_F(MenuPreparazione, SheetsOfArticleLinesWithLocationNotesAndBalance)
{
    m->Clic_voce(QStringLiteral("SSORDCRESUB"));
    pump();
    TFM_SSORDCRESUB *f = FM_SSORDCRESUB;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Preparazione Residui"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    EXPECT_EQ(f->TB_PRINT, nullptr);

    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    for (const char *atteso :
         {"PREPARAZIONE RESIDUI", "BIANCHI SPA", "Saldo contabile", "249,25", "Ordine 5 del 03.03.2025",
          "Stato : Parzialmente Evaso", "A-01-3", "Riga VITE", "12,500", "2,000", "50,000", "Fragile",
          "Tenere all'asciutto", "PREPARATO DA", "TOT.PEZZI SW", "VERDI SRL", "Riga DADO"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Riga PANDA")));
    EXPECT_FALSE(t.contains(QStringLiteral("Riga .2")));
    EXPECT_FALSE(t.contains(QStringLiteral("Riga BULLONE")));
    // Two notes a line, the blank third left out, the fifth not printed.
    const QStringList righe = t.split(u'\n');
    const auto riga_con = [&righe](const QString &testo) {
        for (const QString &r : righe)
            if (r.contains(testo))
                return r.simplified();
        return QString();
    };
    EXPECT_EQ(riga_con(QStringLiteral("Fragile")), QStringLiteral("Fragile Tenere all'asciutto"));
    EXPECT_EQ(riga_con(QStringLiteral("Terza nota")), QStringLiteral("Terza nota"));
    EXPECT_FALSE(t.contains(QStringLiteral("Quinta nota"))) << t.toStdString();
    EXPECT_FALSE(f->Risultato());
}

// The selection alone, the work table read before the clearing.
struct Selezione_preparazione : TFM_SSORDCRESUB
{
    using TFM_SSORDCRESUB::Controlli;
    using TFM_SSORDCRESUB::TFM_SSORDCRESUB;
};

TEST_F(MenuPreparazione, RowsOfTheWorkTableAndTheSeriesWildcard)
{
    Selezione_preparazione f(nullptr);
    showActive(&f);
    // "*B": the series AB1 of order 5, not BA of order 6.
    enterField(f.ED_SIGLA, QStringLiteral("*B"));
    ASSERT_TRUE(f.Controlli()) << ultimo().toStdString();
    Table w;
    w.Open(std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString()) / "_ORDXUBI.DBF");
    ASSERT_EQ(w.RecCount(), 1u);
    w.Go(1);
    EXPECT_EQ(w.GetTrimString("ARTICOLO"), QStringLiteral("VITE"));
    EXPECT_DOUBLE_EQ(w.GetDouble("RESIDUO"), 2);
    EXPECT_DOUBLE_EQ(w.GetDouble("VALRES"), 20.00);
    EXPECT_EQ(w.GetInteger("RECCLI"), int(bianchi));
    EXPECT_EQ(w.GetInteger("RECORD"), int(ordine5));
    EXPECT_EQ(w.GetInteger("RECART"), int(vite));
    EXPECT_EQ(w.GetInteger("RECPIA"), 0);
    EXPECT_EQ(w.GetTrimString("ZONA"), QStringLiteral("VENETO"));
    EXPECT_EQ(w.GetTrimString("NOTE_A"), QStringLiteral("Fragile"));
    EXPECT_EQ(w.GetTrimString("NOTE_C"), QString());
    // 400.00 - 150.75.
    EXPECT_DOUBLE_EQ(w.GetDouble("SALDOCLI"), 249.25);
}

// By name the lines of an order print in the order they were walked.
TEST_F(MenuPreparazione, ByNameTheLinesKeepTheirOrder)
{
    {
        Tabella ordmovc;
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        aggiungi(ordmovc, {{"NUMERO", 5},
                           {"DATA", QDate(2025, 3, 3)},
                           {"MMCC", 100},
                           {"SSSS", 1},
                           {"DETTAGLIO", 5},
                           {"TIPO", "A"},
                           {"ARTICOLO", "ANCORA"},
                           {"DESC", "Riga ANCORA"},
                           {"UM", "PZ"},
                           {"QTAORD", 1},
                           {"IMPORTO", 4}});
    }
    m->Clic_voce(QStringLiteral("SSORDCRESUB"));
    pump();
    TFM_SSORDCRESUB *f = FM_SSORDCRESUB;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    f->CB_TIPOORD->setCurrentIndex(1);
    pump();
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    ASSERT_TRUE(t.contains(QStringLiteral("Riga ANCORA"))) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("Riga VITE")), t.indexOf(QStringLiteral("Riga ANCORA"))) << t.toStdString();
}

// The designer: modal, on the layout alone, the selection left as it was.
TEST_F(MenuPreparazione, DesignerOnTheLayoutAloneKeepsTheSelection)
{
    m->Clic_voce(QStringLiteral("SSORDCRESUB"));
    pump();
    TFM_SSORDCRESUB *f = FM_SSORDCRESUB;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    showActive(f);
    f->ED_SIGLA->setText(QStringLiteral("AB"));
    bool aperto = false;
    QStringList sorgenti;
    driveModal({[&](QWidget *w) {
        if (dynamic_cast<report::DesignerWindow *>(w)) {
            aperto = true;
            for (const report::Pipeline *p : f->Report().pipelines())
                sorgenti << p->name();
        }
        w->close();
    }});
    f->Image4->click();
    pump();
    EXPECT_TRUE(aperto);
    EXPECT_FALSE(sorgenti.contains(QStringLiteral("PP_STAMPA"))) << sorgenti.join(u' ').toStdString();
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("AB"));
}

TEST_F(MenuPreparazione, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Ordini Clienti - Residui con Ubicazione.RTM"),
                                 TFM_SSORDCRESUB::Layout_interno())
                  .toStdString(),
              "");
}
