// The values coverable by stock reached from the main menu: one customer's
// lines sharing an article's stock in order, the header discounts, an
// article without stock, the latest delivery date, the balance limit and the
// minimum value, the turnover of the year, of the three months before the
// elaboration date and of the two years before, the seven orders and the
// print read back from its PDF, the designer left open.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/pipeline.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "reports/ordini/u_ssordcvdi.h"
#include "selezioni/lista_selezione.h"
#include "statistics/giro_invio.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuValoriDisponibili : public AppFixture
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
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta, clienti, ordcli, ordmovc, articoli, piapro, clstofat;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        const std::initializer_list<std::pair<const char *, QVariant>> d = {
            {"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}, {"DI_DATAFLA", QDate(2025, 12, 31)}};
        if (ditta.Eof())
            aggiungi(ditta, d);
        else
            modifica(ditta, ditta.RecNo(), d);
        ditta.Unlock(0);
        for (auto [t, nome] : {std::pair{&clienti, "CLIENTI"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&articoli, "ARTICOLI"},
                               {&piapro, "PIAPRO"},
                               {&clstofat, "CLSTOFAT"}})
            apriTabella(*t, QLatin1String(nome));
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite M6"}, {"GIACENZA", 6}});
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado M6"}, {"GIACENZA", 0}});
        aggiungi(clienti,
                 {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}, {"LOCALITA", "Padova"}, {"CATEGORIA", "ab"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 2}, {"RAG_SOC", "Verdi srl"}});
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 3}, {"RAG_SOC", "Neri snc"}});
        // 400.00 - 150.75 = 249.25; Neri 1500.00 in debit.
        aggiungi(piapro, {{"PC_MMCC", 100}, {"PC_SSSS", 1}, {"ANNO", 2025}, {"PC_DARE", 400}, {"PC_AVERE", 150.75}});
        aggiungi(piapro, {{"PC_MMCC", 100}, {"PC_SSSS", 3}, {"ANNO", 2025}, {"PC_DARE", 1500}});
        // 1000.00 + 200.50; January to April in the two series; the two years before.
        aggiungi(clstofat, {{"MMCC", 100},
                            {"SSSS", 1},
                            {"ANNO", 2025},
                            {"TOT_1", 1000},
                            {"TOT_2", 200.5},
                            {"GEN_1", 100},
                            {"GEN_2", 10},
                            {"FEB_1", 200},
                            {"FEB_2", 20},
                            {"MAR_1", 300},
                            {"MAR_2", 30},
                            {"APR_1", 400},
                            {"APR_2", 40}});
        aggiungi(clstofat, {{"MMCC", 100}, {"SSSS", 1}, {"ANNO", 2024}, {"TOT_1", 800}});
        aggiungi(clstofat, {{"MMCC", 100}, {"SSSS", 1}, {"ANNO", 2023}, {"TOT_1", 50.25}});
        auto ordine = [&ordcli](int numero, const QDate &data, int ssss, const char *stato, const QDate &consegna,
                                double sconto1 = 0, double scontopag = 0) {
            aggiungi(ordcli, {{"NUMERO", numero},
                              {"DATA", data},
                              {"MMCC", 100},
                              {"SSSS", ssss},
                              {"STATO", stato},
                              {"DATACON", consegna},
                              {"SCONTO1", sconto1},
                              {"SCONTOPAG", scontopag}});
        };
        auto riga = [&ordmovc](int numero, const QDate &data, int ssss, int dettaglio, const char *tipo,
                               const char *codice, double qtaord, double qtacons, double importo) {
            aggiungi(ordmovc, {{"NUMERO", numero},
                               {"DATA", data},
                               {"MMCC", 100},
                               {"SSSS", ssss},
                               {"DETTAGLIO", dettaglio},
                               {"TIPO", tipo},
                               {"ARTICOLO", codice},
                               {"UM", "PZ"},
                               {"QTAORD", qtaord},
                               {"QTACONS", qtacons},
                               {"IMPORTO", importo}});
        };
        const QDate d1(2025, 3, 3), d2(2025, 3, 5), d3(2025, 3, 7), d4(2025, 3, 8), d5(2025, 3, 9);
        // Header discounts 10 / 0 / 2.5.
        ordine(1, d1, 1, "P", QDate(2025, 5, 10), 10, 2.5);
        ordine(2, d2, 1, "I", QDate(2025, 4, 2));
        ordine(3, d3, 1, "E", QDate(2025, 6, 30));
        ordine(4, d4, 2, "P", QDate());
        ordine(5, d5, 3, "I", QDate());
        // 50.00 -> 45.00 -> 43.875 = 43.88, all five covered by the six in stock.
        riga(1, d1, 1, 1, "A", "VITE", 5, 0, 50);
        // 20.00 -> 18.00 -> 17.55; no stock.
        riga(1, d1, 1, 2, "A", "DADO", 2, 0, 20);
        // 40.00 for four, one left in stock: 10.00.
        riga(2, d2, 1, 1, "A", "VITE", 4, 0, 40);
        riga(2, d2, 1, 2, "M", "PANDA", 1, 0, 9000);
        // A fulfilled order counts nothing.
        riga(3, d3, 1, 1, "A", "VITE", 3, 0, 30);
        // Verdi: 30.00 for three, two to deliver, covered: 20.00.
        riga(4, d4, 2, 1, "A", "VITE", 3, 1, 30);
        // Neri: 7.00.
        riga(5, d5, 3, 1, "A", "VITE", 1, 0, 7);
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSORDCVDI)
            FM_SSORDCVDI->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    TFM_SSORDCVDI *apri()
    {
        m->Clic_voce(QStringLiteral("SSORDCVDI"));
        pump();
        if (FM_SSORDCVDI)
            showActive(FM_SSORDCVDI);
        return FM_SSORDCVDI;
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // Each grid row as "SSSS TMD QTA TME QTAEVA TSA TFT TFU TFT1 TFT2 CONSEGNA".
    static std::string Righe(TFM_SSORDCVDI &f)
    {
        QStringList r;
        auto *model = f.Lista()->griglia->gridModel();
        for (int i = 0; i < model->rowCount(); ++i) {
            QStringList celle;
            for (const char *campo :
                 {"SSSS", "TMD", "QTA", "TME", "QTAEVA", "TSA", "TFT", "TFU", "TFT1", "TFT2", "CONSEGNA"})
                celle << model->index(i, f.Lista()->Colonna(QLatin1String(campo))).data().toString().trimmed();
            r << celle.join(u' ');
        }
        return r.join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(MenuValoriDisponibili, CoverableValuesBalancesAndTurnover)
{
    const int aperte = Form_aperte();
    TFM_SSORDCVDI *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(Form_aperte(), aperte + 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Clienti - Valori disponibili"));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    EXPECT_EQ(f->TB_EXCEL, nullptr);
    ASSERT_EQ(f->CB_TIPOLISTA->count(), 7);
    EXPECT_EQ(f->CB_TIPOLISTA->itemText(1), QStringLiteral("Valore dispomibile ascendente"));
    EXPECT_EQ(rowCaption(*f, f->findChild<QWidget *>(QStringLiteral("AE_COD_AGE"))), QStringLiteral("Agente Ordine"));
    EXPECT_EQ(f->ME_DATAFIN->text(), QStringLiteral("31.12.2025"));
    EXPECT_TRUE(f->ME_DATAINI->text().trimmed().remove(u'.').isEmpty());
    EXPECT_EQ(f->AE_DAMMCC->text().trimmed(), QStringLiteral("100"));
    EXPECT_EQ(f->AE_ASSSS->text().trimmed(), QStringLiteral("3"));

    // The three months before April: 330 + 220 + 110.
    enterField(f->ME_DATAELAB, QStringLiteral("15.04.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    // Bianchi: 43.88 + 10.00 covered of 43.88 + 17.55 + 40.00; six of eleven.
    EXPECT_EQ(Righe(*f),
              QStringList({"1 53,88 6,000 101,43 11,000 249,25 1.200,50 660,00 800,00 50,25 10.05.2025",
                           "2 20,00 2,000 20,00 2,000      .  .", "3 7,00 1,000 7,00 1,000 1.500,00     .  ."})
                  .join(u'\n')
                  .toStdString());
    auto *model = f->Lista()->griglia->gridModel();
    EXPECT_DOUBLE_EQ(model->footerValue(f->Lista()->Colonna(QStringLiteral("TMD"))).toDouble(), 80.88);
    EXPECT_DOUBLE_EQ(model->footerValue(f->Lista()->Colonna(QStringLiteral("TME"))).toDouble(), 128.43);
    EXPECT_EQ(
        model->headerData(f->Lista()->Colonna(QStringLiteral("TFT1")), Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("2024"));
    {
        Table w;
        w.Open(std::filesystem::path(Sessione_corrente().Area_comune_2.toStdString()) / "_ORDXVDI.DBF");
        ASSERT_EQ(w.RecCount(), 3u);
        w.Go(1);
        EXPECT_EQ(w.GetTrimString("CATEGORIA"), QStringLiteral("AB"));
        EXPECT_EQ(w.GetTrimString("DESCCLI"), QStringLiteral("BIANCHI SPA"));
        EXPECT_EQ(w.GetTrimString("LOCALITA"), QStringLiteral("Padova"));
        EXPECT_EQ(w.GetInteger("RECCLI"), 1);
    }

    // Back to the selection: a balance limit of 1000.00 leaves Neri out, the
    // least value first; January has no months before it.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    ASSERT_FALSE(f->Risultato());
    enterField(f->ME_DATAELAB, QStringLiteral("15.01.2025"));
    enterField(f->AE_SALDO, QStringLiteral("1000"));
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    EXPECT_EQ(Righe(*f), QStringList({"2 20,00 2,000 20,00 2,000      .  .",
                                      "1 53,88 6,000 101,43 11,000 249,25 1.200,50  800,00 50,25 10.05.2025"})
                             .join(u'\n')
                             .toStdString());

    // The minimum value: 20.00 itself is listed; printed at once.
    press(f->Lista()->griglia, Qt::Key_F4);
    pump();
    enterField(f->AE_VALOREDIS, QStringLiteral("20"));
    enterField(f->AE_SALDO, QStringLiteral("1000"));
    enterField(f->ME_DATAELAB, QStringLiteral("15.04.2025"));
    press(f->ME_DATAINI, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    for (const char *atteso : {"VALORI DISPONIBILI",
                               "per Valore Disponibile Discendente",
                               "BIANCHI SPA",
                               "VERDI SRL",
                               "53,88",
                               "101,43",
                               "249,25",
                               "1.200,50",
                               "660,00",
                               "800,00",
                               "50,25",
                               "10.05.2025",
                               "2025",
                               "2024",
                               "2023",
                               "Totali",
                               "73,88",
                               "121,43",
                               "Valore disponibile superiore a €. 20",
                               "Saldo contabile minore a €. 1000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // Neri (balance 1500.00) is left out; his name is only the range's end.
    EXPECT_FALSE(t.contains(QStringLiteral("1.500,00")));
    EXPECT_EQ(t.count(QStringLiteral("NERI SNC")), 1);
    EXPECT_FALSE(f->Risultato());
}

// After the customers' filters Enter takes the list's order, the
// processing date, the order ranges, the sigla and the two limits, then
// goes back to the first field.
TEST_F(MenuValoriDisponibili, EnterWalksToTheProcessingDateAndTheLimits)
{
    TFM_SSORDCVDI *f = apri();
    ASSERT_NE(f, nullptr);
    QWidget *regione = f->findChild<QWidget *>(QStringLiteral("AE_COD_REG"));
    ASSERT_NE(regione, nullptr);
    EXPECT_EQ(Giro_invio(regione, 11), QStringLiteral("AE_COD_REG CB_TIPOLISTA ME_DATAELAB ME_DATAINI ME_DATAFIN "
                                                      "AE_NUMEROINI AE_NUMEROFIN ED_SIGLA AE_VALOREDIS AE_SALDO "
                                                      "CB_TIPOORD"));
    // The processing date no longer heads the page: it stands below the
    // first row, after the list's order.
    const auto y = [f](const char *nome) {
        return f->findChild<QWidget *>(QString::fromLatin1(nome))->mapTo(f, QPoint(0, 0)).y();
    };
    EXPECT_GT(y("ME_DATAELAB"), y("CB_TIPOORD"));
    EXPECT_GE(y("ME_DATAELAB"), y("CB_TIPOLISTA"));
}

// Esc during the walk asks; No completes the run as without Esc, Yes leaves
// it with nothing shown.
TEST_F(MenuValoriDisponibili, EscAsksAndNoGoesOn)
{
    TFM_SSORDCVDI *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        servizi.prompts.answers = {risposta};
        const auto domande = servizi.prompts.calls.size();
        QApplication::postEvent(f->ME_DATAINI, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
        ASSERT_EQ(servizi.prompts.calls.size(), domande + 1) << risposta;
        EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Valori Disponibili "));
        EXPECT_EQ(f->Risultato(), risposta == ui::IDNO);
        if (risposta == ui::IDNO) {
            EXPECT_EQ(f->Lista()->griglia->gridModel()->rowCount(), 3);
            press(f->Lista()->griglia, Qt::Key_F4);
            pump();
        }
    }
}

TEST_F(MenuValoriDisponibili, NothingCoverableGivesTheMessage)
{
    TFM_SSORDCVDI *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    enterField(f->AE_VALOREDIS, QStringLiteral("1000"));
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}

TEST_F(MenuValoriDisponibili, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(
        Differenza_modello(QStringLiteral("Ordini Clienti - Valori disponibili.rtm"), TFM_SSORDCVDI::Layout_interno())
            .toStdString(),
        "");
}

TEST_F(MenuValoriDisponibili, DesignerStaysOpenAndKeepsTheSelection)
{
    TFM_SSORDCVDI *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(f->Image4, f->Report(), f->ED_SIGLA));
    // The layout alone: no rows of the work table bound for it.
    const Disegnatore_cliccato d = Clicca_disegnatore(f->Image4, f->Report());
    ASSERT_NE(d.aperto, nullptr);
    for (const report::Pipeline *p : f->Report().pipelines())
        EXPECT_NE(p->name(), QStringLiteral("PP_STAMPA"));
    d.aperto->close();
    pump();
}

// The two limits take digits and the comma only, no minus sign.
TEST_F(MenuValoriDisponibili, LimitsTakeNoMinusSign)
{
    TFM_SSORDCVDI *f = apri();
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    for (QLineEdit *e : {static_cast<QLineEdit *>(f->AE_VALOREDIS), static_cast<QLineEdit *>(f->AE_SALDO)}) {
        focusOn(e);
        type(e, QStringLiteral("-50"));
        EXPECT_EQ(e->text(), QStringLiteral("50")) << e->objectName().toStdString();
    }
}
