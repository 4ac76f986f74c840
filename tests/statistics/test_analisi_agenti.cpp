// The agents' analyses over a small area of two years: the invoiced
// against ordered list with its contacts (the 10 % threshold, a credit
// note, a delivered order, the previous year's customer and invoices), its
// two prints and its workbook; the productivity statement's worked figures
// (1500, 75, 750, 25, 7,5, 50, 66,67) on the grid and on the print; the
// date checks and the defaults of 29 February.

#include "statistics/analisi/u_ssageafo.h"
#include "statistics/analisi/u_ssagered.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/fatturati/fatturato_agenti.h"
#include "lib/statistiche/fatturati/resoconto_agenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/esporta_prova.h"
#include "support/griglie_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_anno_prova.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QVariant>

#include <array>
#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Anno_agenti : Tabelle_anno_prova
{
    explicit Anno_agenti(const QString &cartella)
        : Tabelle_anno_prova(cartella,
                             {"AGENTI", "CAUSAMAG", "CLIENTI", "DITTA", "FATMOV", "FATTURE", "ORDCLI", "ORDMOVC"})
    {
    }
    void ditta(int anno)
    {
        Tabella &d = t("DITTA");
        d.GoTop();
        const Valori v{{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                       {"DI_PARTITA", QStringLiteral("01234567890")},
                       {"DI_ANNOLAV", anno},
                       {"DI_DATAILA", QDate(anno, 1, 1)},
                       {"DI_DATAFLA", QDate(anno, 12, 31)}};
        if (d.Eof())
            aggiungi(d, v);
        else
            modifica(d, d.RecNo(), v);
    }
    void cliente(int ssss, const char *nome, int agente, const char *telefono)
    {
        aggiungi(t("CLIENTI"), {{"MMCC", 401},
                                {"SSSS", ssss},
                                {"RAG_SOC", QString::fromLatin1(nome)},
                                {"COD_AGE", agente},
                                {"CAP", QStringLiteral("10100")},
                                {"LOCALITA", QStringLiteral("TORINO")},
                                {"PROVINCIA", QStringLiteral("TO")},
                                {"TELEFONO", QString::fromLatin1(telefono)}});
    }
    void fattura(int numero, QDate data, int agente, int ssss, double tmera, const char *tipo = "F", double tprov = 10,
                 double provage = 5)
    {
        aggiungi(t("FATTURE"), {{"NUMERO", numero},
                                {"DATA", data},
                                {"CODCAUSA", 1},
                                {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                {"CODAGE", agente},
                                {"MMCC", 401},
                                {"SSSS", ssss},
                                {"TMERA", tmera},
                                {"TGEN", tmera * 1.22},
                                {"TPROV", tprov},
                                {"PROVAGE", provage}});
    }
    void riga(int numero, QDate data, double importo, double provv, const char *sigla, int ordine, QDate data_ordine)
    {
        aggiungi(t("FATMOV"), {{"NUMERO", numero},
                               {"DATA", data},
                               {"CODCAUSA", 1},
                               {"TIPO", QStringLiteral("A")},
                               {"ARTICOLO", QStringLiteral("A1")},
                               {"IMPXFAT", importo},
                               {"PROVV", provv},
                               {"SIGLAORD", QString::fromLatin1(sigla)},
                               {"ORDINE", ordine},
                               {"DATAORD", data_ordine}});
    }
    void ordine(int numero, QDate data, int agente, int ssss, double tmera, const char *stato, const char *sigla = "A")
    {
        aggiungi(t("ORDCLI"), {{"NUMERO", numero},
                               {"DATA", data},
                               {"CODAGE", agente},
                               {"MMCC", 401},
                               {"SSSS", ssss},
                               {"TMERA", tmera},
                               {"STATO", QString::fromLatin1(stato)},
                               {"SIGLA_ORD", QString::fromLatin1(sigla)}});
    }
    void riga_ordine(int numero, QDate data, double qtaord, double qtacons, double importo)
    {
        aggiungi(t("ORDMOVC"), {{"NUMERO", numero},
                                {"DATA", data},
                                {"TIPO", QStringLiteral("A")},
                                {"ARTICOLO", QStringLiteral("A1")},
                                {"UM", QStringLiteral("PZ")},
                                {"QTAORD", qtaord},
                                {"QTACONS", qtacons},
                                {"IMPORTO", importo}});
    }
};

class AnalisiAgenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        corrente = std::make_unique<Anno_agenti>(AreaDiLavoro::q(area->anni.at(1)));
        precedente = std::make_unique<Anno_agenti>(AreaDiLavoro::q(area->anni.at(0)));
        corrente->ditta(2025);
        precedente->ditta(2024);
        for (Anno_agenti *a : {corrente.get(), precedente.get()}) {
            aggiungi(a->t("AGENTI"),
                     {{"NOMINATIVO", QStringLiteral("BIANCHI LUCA")}, {"NOTE2", QStringLiteral("2000")}});
            aggiungi(a->t("AGENTI"), {{"NOMINATIVO", QStringLiteral("VERDI ANNA")}, {"ATTIVO", 1}});
            aggiungi(a->t("CAUSAMAG"), {{"DESC", QStringLiteral("FATTURA ACCOMPAGNATORIA")}});
        }
        corrente->cliente(1, "ROSSI MARIO", 1, "011 111");
        corrente->cliente(2, "NERI PAOLO", 1, "011 222");
        corrente->cliente(4, "GIALLI SARA", 1, "011 444");
        // Known only to the previous year.
        precedente->cliente(1, "ROSSI MARIO", 1, "011 111");
        precedente->cliente(3, "BLU ANTONIO", 1, "011 999");
        // The two templates of the invoiced against ordered lists are needed.
        for (const char *n :
             {"Agenti - Analisi fatturato ordinato.RTM", "Agenti - Analisi fatturato ordinato INFO.RTM"})
            QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromUtf8(n),
                        QDir(modelli.path()).filePath(QString::fromUtf8(n)));
        Sessione_corrente().Area_modelli = modelli.path();
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    // The invoiced against ordered case: ROSSI 900 + 0 against 1000 (10 %:
    // not marked), NERI 899 against 1000 (10,1 %: marked), BLU only last
    // year, a credit note of ROSSI, a delivered order of NERI.
    void Dati_fatturato()
    {
        Anno_agenti &c = *corrente, &p = *precedente;
        c.fattura(1, QDate(2025, 2, 10), 1, 1, 1000);
        c.fattura(2, QDate(2025, 3, 10), 1, 1, 100, "N"); // credit note: 900
        c.fattura(3, QDate(2025, 3, 15), 1, 2, 899);
        c.fattura(4, QDate(2025, 9, 1), 1, 2, 5000); // after the reference date
        c.fattura(5, QDate(2025, 3, 1), 1, 4, 0);    // TMERA 0: no row
        // Open order of NERI: 10 ordered, 4 delivered, amount 100 a piece.
        c.ordine(1, QDate(2025, 5, 2), 1, 2, 1000, "I");
        c.riga_ordine(1, QDate(2025, 5, 2), 10, 4, 1000);
        // Delivered: nothing to ship, but ordered.
        c.ordine(2, QDate(2025, 5, 3), 1, 1, 300, "E");
        c.riga_ordine(2, QDate(2025, 5, 3), 3, 3, 300);
        p.fattura(1, QDate(2024, 4, 1), 1, 1, 1000);
        p.fattura(2, QDate(2024, 4, 2), 1, 2, 1000);
        p.fattura(3, QDate(2024, 11, 2), 1, 2, 700); // after the day: global only
        p.fattura(4, QDate(2024, 4, 3), 1, 3, 400);
        p.ordine(1, QDate(2024, 4, 3), 1, 3, 250, "E");
    }
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    std::unique_ptr<Anno_agenti> corrente, precedente;
    QTemporaryDir modelli, cartella;
    std::unique_ptr<Stampe_pdf> stampe;
};

// Esc pressed and the question answered yes at the first poll.
class Esc_agenti : public Avanzamento
{
public:
    int pannelli() const override { return 0; }
    QString testo(int) const override { return {}; }
    void mostra(const QString &, int) override {}
    void inizia(const QString &, bool) override {}
    void termina() override {}
    void domanda(const QString &) override {}
    bool abbandonato() override { return true; }
};

QString Cella(Lista_selezione &l, int riga, const QModelIndex &padre, const char *campo)
{
    ui::GridModel &m = *l.griglia->gridModel();
    return m.index(riga, m.columnIndex(QString::fromLatin1(campo)), padre).data().toString();
}

// The data rows under the first group, each "FIELD=text" for the fields.
QStringList Righe_gruppo(Lista_selezione &l, std::initializer_list<const char *> campi, int gruppo = 0)
{
    ui::GridModel &m = *l.griglia->gridModel();
    const QModelIndex g = m.index(gruppo, 0);
    QStringList out;
    for (int r = 0; r < m.rowCount(g); ++r) {
        QStringList celle;
        for (const char *c : campi)
            celle << Cella(l, r, g, c);
        out << celle.join(u'|');
    }
    return out;
}

} // namespace

TEST(AnalisiAgentiRegole, TheInvoicedFallAndTheGoodsToShip)
{
    // More than 10 % below the previous year: exactly 10 % is no fall.
    const struct
    {
        double fatturato, residuo, fatper;
        bool calo;
    } casi[] = {{900, 0, 1000, false}, {899.9, 0, 1000, true}, {800, 100, 1000, false},
                {0, 0, 0, false},      {100, 0, 0, false},     {1200, 0, 1000, false}};
    for (const auto &c : casi)
        EXPECT_EQ(Calo_fatturato(c.fatturato, c.residuo, c.fatper), c.calo) << c.fatturato << " " << c.fatper;
    // 10 pieces for 1000 less 10 % and 5 %, 4 delivered: 855 / 10 x 6.
    EXPECT_NEAR(Valore_da_spedire(1000, 10, 4, 10, 5, 0), 513, 1e-9);
    // A line with nothing ordered has no value.
    EXPECT_EQ(Valore_da_spedire(1000, 0, -2, 0, 0, 0), 0);
}

TEST_F(AnalisiAgenti, InvoicedAgainstOrderedWithTheContactsAndBothPrints)
{
    Dati_fatturato();
    TFM_SSAGEAFO f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.TB_CONF->text(), QStringLiteral(" F10 - Conferma"));
    EXPECT_EQ(f.TB_CONF->toolTip(), QStringLiteral("F10 - Conferma"));
    EXPECT_EQ(f.Agenti->ED_CODICEINI->text(), QStringLiteral("BIANCHI LUCA"));
    EXPECT_EQ(f.Agenti->ED_CODICEFIN->text(), QStringLiteral("VERDI ANNA"));
    EXPECT_EQ(f.CB_TIPOLISTA->currentText(), QStringLiteral("Ragione Sociale"));
    EXPECT_EQ(f.CB_SELCLI->currentText(), QStringLiteral("Solo i movimentati"));
    EXPECT_EQ(f.AE_LIMITE->text(), QStringLiteral("250,00"));
    EXPECT_EQ(f.ME_DATALIM->date(), QDate::currentDate().addDays(-90));
    // Fits 1366 x 768; the combos show their longest item, the dates whole.
    EXPECT_LE(f.sizeHint().height(), 768 - 40);
    EXPECT_LE(f.sizeHint().width(), 1366);
    for (QComboBox *c : {static_cast<QComboBox *>(f.CB_RESIDUO), static_cast<QComboBox *>(f.CB_TIPOLISTA)}) {
        int piu_lunga = 0;
        for (int i = 0; i < c->count(); ++i)
            piu_lunga = std::max(piu_lunga, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        EXPECT_GE(c->width(), piu_lunga) << c->objectName().toStdString();
    }
    EXPECT_GE(f.ME_DATA->width(), f.ME_DATA->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")));

    // A previous date of another year is refused, naming the year expected.
    f.ME_DATA->setDate(QDate(2025, 6, 30));
    f.ME_DATAPRE->setDate(QDate(2023, 6, 30));
    press(f.Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nL'anno di riferimento della data "
                                         "esercizio precedente deve essere 2024.")});
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAPRE);
    servizi.prompts.calls.clear();

    f.ME_DATAPRE->setDate(QDate(2024, 6, 30));
    f.ME_DATALIM->setDate(QDate(2025, 5, 1));
    f.AE_LIMITE->setText(QStringLiteral("500,00"));
    f.CB_TIPOLISTA->setCurrentIndex(0); // customer code
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    // One agent; rows by customer code. ROSSI: 900 invoiced, 300 ordered
    // (ordered since the limit, below 500: to contact); NERI: 899, goods to
    // ship 600, ordered 1000; BLU from the previous year's customers.
    ui::GridModel &m = *f.DBG_LIS->griglia->gridModel();
    ASSERT_EQ(m.rowCount({}), 1);
    EXPECT_EQ(m.index(0, 0).data().toString().contains(QStringLiteral("0001 - BIANCHI LUCA")), true)
        << m.index(0, 0).data().toString().toStdString();
    EXPECT_EQ(
        Righe_gruppo(*f.DBG_LIS, {"SSSS", "RAG_SOC", "FATTURATO", "RESIDUO", "ORDINATO", "FATPER", "ORDPER", "FATPRE"}),
        (QStringList{"1|ROSSI MARIO|900,00||300,00|1.000,00||1.000,00",
                     "2|NERI PAOLO|899,00|600,00|1.000,00|1.000,00||1.700,00", "3|BLU ANTONIO||||400,00|250,00|400,00",
                     "3||1.799,00|600,00|1.300,00|2.400,00|250,00|3.100,00"}));
    // The agent's footer: the rows counted, the sums, all money green.
    {
        const QModelIndex agente = m.index(0, 0);
        for (int c = 0; c < m.columnCount(agente); ++c)
            EXPECT_EQ(m.index(3, c, agente).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192)) << c;
    }
    EXPECT_EQ(f.DBG_LIS->griglia->footerText(m.columnIndex(QStringLiteral("FATTURATO"))), QStringLiteral("1.799,00"));

    // Stored marks: NERI is 10,01 % below last year counting the goods to
    // ship? (899 + 600 = 1499 > 1000: no); BLU fell 100 %: marked; ROSSI
    // exactly 10 %: not marked by the invoices, but marked for ordering
    // less than 500 since the limit date; NERI ordered 1000: not.
    Tabella &agfaor = f.Lavoro(QStringLiteral("_AGFAOR"));
    std::map<int, QString> marchi;
    for (agfaor.GoTop(); !agfaor.Eof(); agfaor.Skip())
        marchi[agfaor.GetInteger("SSSS")] = agfaor.GetTrimString("CHECK") + agfaor.GetTrimString("TIPOCLI");
    EXPECT_EQ(marchi, (std::map<int, QString>{{1, "S"}, {2, ""}, {3, "SP"}}));
    // The contacts: ROSSI (ordered too little) and BLU (marked, and too little).
    ui::GridModel &mi = *f.DBG_INF->griglia->gridModel();
    const QModelIndex agente = mi.index(0, 0);
    QStringList contatti;
    for (int c = 0; c < mi.rowCount(agente); ++c) {
        const QModelIndex cap = mi.index(c, 0, agente);
        for (int r = 0; r < mi.rowCount(cap); ++r)
            contatti << mi.index(r, mi.columnIndex(QStringLiteral("RAG_SOC")), cap).data().toString();
    }
    contatti.sort();
    EXPECT_EQ(contatti, (QStringList{"BLU ANTONIO", "ROSSI MARIO"}));
    // In both lists the agents' group rows take the tooltip colour across the
    // whole row; the post codes' rows below them do not.
    {
        const QColor k = QApplication::palette().color(QPalette::ToolTipBase);
        const QString suggerimento = QStringLiteral("%1,%2,%3").arg(k.red()).arg(k.green()).arg(k.blue());
        f.resize(3000, 700);
        for (const auto &[l, pagina] :
             {std::pair{f.DBG_LIS.get(), f.dxTS_LISTA}, std::pair{f.DBG_INF.get(), f.dxTS_CONTATTI}}) {
            f.DX_DOCUMENTO->setCurrentWidget(pagina);
            ui::GridModel &gm = *l->griglia->gridModel();
            const QModelIndex gruppo = gm.index(0, 0);
            QModelIndex riga = gm.index(0, 0, gruppo);
            while (gm.rowCount(riga) > 0)
                riga = gm.index(0, 0, riga);
            l->griglia->setCurrentIndex(riga);
            pump();
            EXPECT_EQ(fuoriColore(l->griglia, gruppo, suggerimento), "") << l->griglia->objectName().toStdString();
        }
        for (const QString &c : coloriDipinti(f.DBG_INF->griglia, mi.index(0, 0, agente)))
            EXPECT_NE(c, suggerimento);
        // The analysis list's band headers take it too.
        EXPECT_EQ(f.DBG_LIS->griglia->bandColor(), k);
        f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTA);
        pump();
        EXPECT_EQ(fuoriColore(f.DBG_LIS->griglia, m.index(3, 0, m.index(0, 0)), QStringLiteral("192,220,192")), "");
    }

    // Expanding puts the current row on its first shown column; while it
    // works the second status panel tells so, then both are empty again.
    {
        ui::DataGrid *g = f.DBG_LIS->griglia;
        const QModelIndex gruppo = g->model()->index(0, 0);
        g->setCurrentIndex(g->model()->index(0, 5, gruppo));
        QStringList stati;
        EventSpy dipinto(f.SB_INFO, QEvent::Paint,
                         [&] { stati << f.SB_INFO->panelText(0) + u'|' + f.SB_INFO->panelText(1); });
        f.findChild<ui::ToolButton *>(QStringLiteral("TB_LIS_ESP"))->click();
        pump();
        EXPECT_TRUE(stati.contains(QStringLiteral("| Ripristino in corso ..."))) << stati.join(u'/').toStdString();
        EXPECT_EQ(f.SB_INFO->panelText(0) + f.SB_INFO->panelText(1), QString());
        EXPECT_EQ(g->currentIndex().row(), 0);
        EXPECT_EQ(g->focusedColumn(), 0);
        g->setCurrentIndex(g->model()->index(0, 5, gruppo));
    }

    // The cells' pictures: zero blank, thousands with ".", decimals with ",".
    {
        const auto testo = [&](const char *campo, double x) {
            const ui::RowsetModel &righe = f.DBG_LIS->Righe();
            return righe.columns()[size_t(f.DBG_LIS->Colonna(QString::fromLatin1(campo)))].getText(QVariant(x));
        };
        const std::tuple<const char *, double, const char *> casi[] = {{"FATTURATO", 0, ""},
                                                                       {"FATPRE", 1234567.5, "1.234.567,50"},
                                                                       {"RESIDUO", -12.3, "-12,30"},
                                                                       {"MMCC", 0, ""},
                                                                       {"SSSS", 401, "401"}};
        for (const auto &[campo, x, atteso] : casi)
            EXPECT_EQ(testo(campo, x), QString::fromUtf8(atteso)) << campo << " " << x;
    }

    // The analysis print: the labels, one agent, the row of the previous
    // year's customer with its telephone; the agent's totals; the margins of
    // the workstation and the chosen order as the report's tag.
    auto *stampa = f.findChild<ui::ToolButton *>(QStringLiteral("TB_LIS_PRINT"));
    ASSERT_TRUE(stampa);
    EXPECT_EQ(stampa->toolTip(), QStringLiteral("Esegue la stampa"));
    EXPECT_EQ(f.findChild<ui::ToolButton *>(QStringLiteral("TB_LIS_EXCEL"))->toolTip(),
              QStringLiteral("Esporta i dati in Excel"));
    Sessione_corrente().Margine_alto = QStringLiteral("12,5");
    Sessione_corrente().Margine_sinistro = QStringLiteral("7");
    Sessione_corrente().Margine_destro = QStringLiteral("6,25");
    Sessione_corrente().Margine_basso = QStringLiteral("9,5");
    std::array<double, 4> margini{};
    int tag = -1;
    f.CB_TIPOLISTA->setCurrentIndex(3);
    report::Report::DeviceHook pdf;
    pdf = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &p, const QString &d) {
        const report::ReportTemplate &l = r.layout();
        margini = {l.marginTop, l.marginLeft, l.marginRight, l.marginBottom};
        tag = l.tag;
        return pdf(r, p, d);
    });
    stampa->click();
    pump();
    report::Report::setDeviceHook(pdf);
    f.CB_TIPOLISTA->setCurrentIndex(0);
    for (QString *m : {&Sessione_corrente().Margine_alto, &Sessione_corrente().Margine_sinistro,
                       &Sessione_corrente().Margine_destro, &Sessione_corrente().Margine_basso})
        m->clear();
    EXPECT_EQ(margini, (std::array<double, 4>{12.5, 7, 6.25, 9.5}));
    EXPECT_EQ(tag, 3);
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.DBG_LIS->griglia->focusedColumn(), 0);
    const QString testo = stampe->testi.front();
    for (const char *atteso :
         {"LISTA ANALISI FATTURATO ORDINATO AGENTI", "Anno Corrente - Fino a data 30.06.2025",
          "Anno Precedente - Fino a data 30.06.2024", "0001 - BIANCHI LUCA", "ROSSI SRL", "011 999", "Totale Agente"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_EQ(testo.section(QStringLiteral("Totale Agente"), 1).section(u'\n', 0, 0).simplified(),
              QStringLiteral("1.799,00 1.300,00 600,00 2.400,00 250,00 3.100,00"));
    EXPECT_TRUE(f.Risultato());

    // The contacts print, on its own template.
    f.findChild<ui::ToolButton *>(QStringLiteral("TB_INF_PRINT"))->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2);
    EXPECT_TRUE(stampe->testi.back().contains(QStringLiteral("AGENTI - CLIENTI DA CONTATTARE")));
    EXPECT_TRUE(stampe->testi.back().contains(QStringLiteral("BLU ANTONIO")));
    EXPECT_FALSE(stampe->testi.back().contains(QStringLiteral("NERI PAOLO")));

    // The export takes the grid with the focus.
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("Agenti.xlsx"));
    f.DBG_LIS->griglia->setFocus();
    const QString celle = Esporta_e_leggi(servizi, f.findChild<ui::ToolButton *>(QStringLiteral("TB_LIS_EXCEL")), file);
    ASSERT_FALSE(celle.isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    Contiene_tutti(celle, {"Nominativo : 0001 - BIANCHI LUCA", "NERI PAOLO", "BLU ANTONIO", "899", "1700"});

    // F4 back to the selection, the work tables emptied.
    press(f.DBG_LIS->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(f.Lavoro(QStringLiteral("_AGFAOR")).RecCount(), 0u);
    f.close();
}

// "Tutti" lists the agents' customers without documents; with the limit
// they all go to the contacts; with the limit 0 and the invoiced check off
// the contacts list is empty; a missing template names itself.
TEST_F(AnalisiAgenti, AllCustomersAndAMissingTemplate)
{
    Anno_agenti &c = *corrente;
    c.fattura(1, QDate(2025, 2, 10), 1, 1, 1000);
    Righe_lavoro<Riga_fatturato_agente> righe;
    Richiesta_fatturato_agenti r;
    r.agenti = {QStringLiteral("A"), QStringLiteral("Z"), true};
    r.tutti_clienti = true;
    r.data = QDate(2025, 6, 30);
    r.data_pre = QDate(2024, 6, 30);
    r.data_limite = QDate(2025, 1, 1);
    r.limite = 250;
    Tabelle_fatturato_agenti t{&c.t("AGENTI"), &c.t("CLIENTI"), &c.t("FATTURE"), &c.t("ORDCLI"), &c.t("ORDMOVC")};
    ASSERT_TRUE(Calcola_fatturato_agenti(t, r, righe, nullptr));
    ASSERT_EQ(righe.Numero(), 3u);
    TFM_SSAGEAFO f(nullptr);
    f.show();
    pump();
    Tabella &agfaor = f.Lavoro(QStringLiteral("_AGFAOR")), &agchek = f.Lavoro(QStringLiteral("_AGCHEK"));
    Scrivi_fatturato_agenti(righe, r.limite, agfaor, agchek);
    EXPECT_EQ(agchek.RecCount(), 3u);
    f.Azzera_variabili();

    Righe_lavoro<Riga_fatturato_agente> senza;
    r.limite = 0;
    r.escludi_fatturato = true;
    ASSERT_TRUE(Calcola_fatturato_agenti(t, r, senza, nullptr));
    Scrivi_fatturato_agenti(senza, r.limite, agfaor, agchek);
    EXPECT_EQ(agchek.RecCount(), 0u);
    f.Azzera_variabili();

    // Without the templates: the designer and the print name the missing
    // file; the lists stay usable.
    QTemporaryDir vuota;
    Sessione_corrente().Area_modelli = vuota.path();
    servizi.prompts.calls.clear();
    f.JvImageSquare8->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nModello : Agenti - Analisi fatturato ordinato INFO.RTM\n\nIl "
                                         "modello non è installato.\n\nImpossibile effettuare modifiche.")});
    f.close();
}

// The productivity statement of 40.110's worked figures.
TEST_F(AnalisiAgenti, ProductivityStatementWorkedFigures)
{
    Anno_agenti &c = *corrente, &p = *precedente;
    c.fattura(1, QDate(2025, 3, 10), 1, 1, 1500, "F", 75, 5);
    c.riga(1, QDate(2025, 3, 10), 1000, 5, "A", 1, QDate(2025, 3, 1));
    c.riga(1, QDate(2025, 3, 10), 500, 5, "B", 2, QDate(2025, 3, 2));
    c.fattura(2, QDate(2025, 3, 20), 1, 2, 300, "F", 0); // no commission: nothing
    c.riga(2, QDate(2025, 3, 20), 300, 5, "A", 3, QDate(2025, 3, 3));
    p.fattura(1, QDate(2024, 5, 1), 1, 1, 1200, "F", 60);
    // Orders by month: two in March with sigla A (one below the limit),
    // one in April with sigla B.
    c.ordine(1, QDate(2025, 3, 1), 1, 1, 1000, "E", "A");
    c.ordine(2, QDate(2025, 3, 2), 1, 1, 500, "E", "B");
    c.ordine(3, QDate(2025, 3, 3), 1, 2, 100, "E", "A");
    c.ordine(4, QDate(2025, 4, 3), 1, 2, 200, "E", "A");

    TFM_SSAGERED f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.ED_SIGLA->text(), QStringLiteral("A"));
    EXPECT_EQ(f.AE_LIMITE->text(), QStringLiteral("200,00"));
    EXPECT_LE(f.sizeHint().height(), 768 - 40);
    EXPECT_LE(f.sizeHint().width(), 1366);
    f.ME_DATA->setDate(QDate(2025, 6, 30));
    f.ME_DATAPRE->setDate(QDate(2024, 6, 30));
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ui::GridModel &m = *f.DBG_LIS->griglia->gridModel();
    ASSERT_EQ(m.rowCount({}), 1);
    const QModelIndex g = m.index(0, 0);
    QStringList righe;
    for (int r = 0; r < m.rowCount(g); ++r) {
        const QString d = m.index(r, m.columnIndex(QStringLiteral("DESCTIPO")), g).data().toString().trimmed();
        const QString v = m.index(r, m.columnIndex(QStringLiteral("VALORE")), g).data().toString().trimmed();
        if (!d.isEmpty())
            righe << d + QStringLiteral(" = ") + v;
    }
    const QStringList attese = {
        "FATTURATO TOTALE = 1.500,00",
        "-- Fatturato per Causale e Sigla Ordine = ",
        "FATTURA ACCOMPAGNATORIA - A = 1.000,00",
        "FATTURA ACCOMPAGNATORIA - B = 500,00",
        "-- Fatturato totale per abitante = ",
        "( 1.500,00 / 2000 * 1000 ) = 750,00",
        "-- Scostamento fatturati ( ( Corrente - Precedente ) / Precedente * 100 ) = ",
        "Totale ( ( 1.500,00 - 1.200,00 ) / 1.200,00 * 100 ) = 25,00%",
        "FATTURA ACCOMPAGNATORIA ( ( 1.500,00 - 1.200,00 ) / 1.200,00 * 100 ) = 25,00%",
        "-- Costo Agente ( Provvigioni Agente / Fatturato Agente \"A\" * 100 ) = ",
        "Totale ( 75,00 / 1.000,00 * 100 ) = 7,50%",
        "FATTURA ACCOMPAGNATORIA ( 75,00 / 1.000,00 * 100 ) = 7,50%",
        "-- Ordini Agente sul totale ( Ordini Agente \"A\" / Ordini Totali * 100 ) = ",
        "Totale ( 1 / 2 * 100 ) = 50,00%",
        "FATTURA ACCOMPAGNATORIA ( 1 / 2 * 100 ) = 50,00%",
        "-- Fatturato Ordini Agente ( Fatturato Agente \"A\" / Fatturato Totale * 100 ) = ",
        "Totale ( 1.000,00 / 1.500,00 * 100 ) = 66,67%",
        "FATTURA ACCOMPAGNATORIA ( 1.000,00 / 1.500,00 * 100 ) = 66,67%",
        "-- N° Ordini effettuati dall'Agente \"A\" presso il Cliente per i mesi di = ",
        "Marzo : 1 = 1.000,00",
        "Aprile : 1 = 200,00",
        "TOTALE al 30.06.2025 :  2 = 1.200,00",
    };
    EXPECT_EQ(righe, attese) << righe.join(u'\n').toStdString();
    // The agent's group row in colour 10930928 (red 240, green 202, blue
    // 166) across the whole row; a section heading money green in every cell.
    {
        ui::DataGrid *griglia = f.DBG_LIS->griglia;
        f.resize(1400, 600);
        griglia->setCurrentIndex(m.index(0, 0, g));
        pump();
        EXPECT_EQ(griglia->visibleColumnsInOrder().size(), 3u);
        EXPECT_EQ(fuoriColore(griglia, g, QStringLiteral("240,202,166")), "");
        EXPECT_EQ(fuoriColore(griglia, m.index(1, 0, g), QStringLiteral("192,220,192")), "");
    }

    // The print of the statement shown: the built-in layout, one agent;
    // then the grid back on its first row and column.
    f.DBG_LIS->griglia->setCurrentIndex(m.index(2, 1, g));
    f.TB_ESEGUI->click();
    pump();
    EXPECT_EQ(f.DBG_LIS->griglia->currentIndex(), m.index(0, 0));
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = stampe->testi.front();
    for (const char *atteso : {"AGENTI - RESOCONTO PRODUTTIVITA'", "BIANCHI LUCA (1)", "Valutazioni",
                               "Anno Corrente - Fino a data 30.06.2025", "66,67%", "7,50%", "750,00"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_TRUE(f.Risultato());

    // F4, then a print run with F9: printed at once and cleared.
    press(f.DBG_LIS->griglia, Qt::Key_F4);
    pump();
    f.ME_DATA->setDate(QDate(2025, 6, 30));
    f.ME_DATAPRE->setDate(QDate(2024, 6, 30));
    f.ED_SIGLA->clear();
    press(f.ME_DATA, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe->testi.size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    // Every sigla: the texts say "Tutti" and the shares are 100 %.
    EXPECT_TRUE(stampe->testi.back().contains(QStringLiteral("\"Tutti\""))) << stampe->testi.back().toStdString();
    EXPECT_TRUE(stampe->testi.back().contains(QStringLiteral("100,00%")));
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(f.ED_SIGLA->text(), QStringLiteral("A"));
    f.close();
}

// Own line percentages, credit notes and an Esc confirmed.
TEST_F(AnalisiAgenti, CommissionsCreditNotesAndLeaving)
{
    Anno_agenti &c = *corrente;
    // One line with its own 4 %: that line earns 40, the other nothing.
    c.fattura(1, QDate(2025, 3, 10), 1, 1, 1500, "F", 40, 5);
    c.riga(1, QDate(2025, 3, 10), 1000, 4, "A", 1, QDate(2025, 3, 1));
    c.riga(1, QDate(2025, 3, 10), 500, 0, "A", 2, QDate(2025, 3, 2));
    // A credit note of 200 at the invoice's 5 %, naming an order.
    c.fattura(2, QDate(2025, 3, 11), 1, 1, 200, "N", 10, 5);
    c.riga(2, QDate(2025, 3, 11), 200, 0, "A", 3, QDate(2025, 3, 3));
    Tabelle_resoconto_agenti_lette t{&c.t("AGENTI"), &c.t("CAUSAMAG"), &c.t("FATTURE"), &c.t("FATMOV"), &c.t("ORDCLI")};
    Richiesta_resoconto_agenti r;
    r.agenti = {QStringLiteral("BIANCHI LUCA"), QStringLiteral("BIANCHI LUCA"), false};
    r.data = QDate(2025, 6, 30);
    r.data_pre = QDate(2024, 6, 30);
    r.sigla = QStringLiteral("A");
    const auto valore = [](const std::vector<Riga_resoconto> &v, const char *inizio) {
        for (const Riga_resoconto &x : v)
            if (x.descrizione.startsWith(QString::fromUtf8(inizio)))
                return x.descrizione + QStringLiteral(" = ") + QString::number(x.valore);
        return QString();
    };
    for (const bool note : {false, true}) {
        r.note_credito = note;
        std::vector<Riga_resoconto> v;
        ASSERT_TRUE(Calcola_resoconto_agenti(t, r, v, nullptr));
        if (!note) {
            EXPECT_EQ(valore(v, "FATTURATO"), QStringLiteral("FATTURATO TOTALE = 1500"));
            EXPECT_EQ(valore(v, "Totale ( 40"), QStringLiteral("Totale ( 40,00 / 1.500,00 * 100 ) = 2.66667"));
            EXPECT_EQ(valore(v, "Totale ( 2 /"), QStringLiteral("Totale ( 2 / 2 * 100 ) = 100"));
        } else {
            // 1500 - 200; commissions 40 - 10; the credit note's order not counted.
            EXPECT_EQ(valore(v, "FATTURATO"), QStringLiteral("FATTURATO TOTALE = 1300"));
            EXPECT_EQ(valore(v, "Totale ( 30"), QStringLiteral("Totale ( 30,00 / 1.300,00 * 100 ) = 2.30769"));
            EXPECT_EQ(valore(v, "Totale ( 2 /"), QStringLiteral("Totale ( 2 / 2 * 100 ) = 100"));
        }
    }

    // Esc answered yes at the first agent: both walks stop, nothing kept.
    Esc_agenti esc;
    std::vector<Riga_resoconto> v;
    EXPECT_FALSE(Calcola_resoconto_agenti(t, r, v, &esc));
    EXPECT_TRUE(v.empty());
    Righe_lavoro<Riga_fatturato_agente> righe;
    Richiesta_fatturato_agenti rf;
    rf.agenti = r.agenti;
    rf.data = r.data;
    rf.data_pre = r.data_pre;
    rf.data_limite = r.data;
    Tabelle_fatturato_agenti tf{&c.t("AGENTI"), &c.t("CLIENTI"), &c.t("FATTURE"), &c.t("ORDCLI"), &c.t("ORDMOVC")};
    EXPECT_FALSE(Calcola_fatturato_agenti(tf, rf, righe, &esc));
    EXPECT_TRUE(righe.Vuota());
}

TEST(RisultatoAgenti, ValueTextsOfTheStatement)
{
    const struct
    {
        const char *descrizione;
        int tipo;
        double valore;
        const char *testo;
    } casi[] = {{"-- Titolo", 5, 0, ""},
                {"", 1, 0, ""},
                {"FATTURATO TOTALE", 1, 1500, "1.500,00"},
                {"Marzo : 1", 8, 0, "0,00"},
                {"Totale", 7, 66.67, "66,67%"},
                {"Totale", 4, -12.5, "-12,50%"},
                {"Totale", 6, 1234.5, "*******"}}; // does not fit the picture
    for (const auto &c : casi)
        EXPECT_EQ(Testo_valore_resoconto(QString::fromUtf8(c.descrizione), c.tipo, c.valore),
                  QString::fromUtf8(c.testo))
            << c.descrizione;
}

TEST(AgentiDate, TheTwentyNinthOfFebruary)
{
    EXPECT_EQ(Giorno_in_anno(QDate(2028, 2, 29), 2028), QDate(2028, 2, 28));
    EXPECT_EQ(Giorno_in_anno(QDate(2028, 2, 28), 2027), QDate(2027, 2, 28));
    EXPECT_EQ(Giorno_in_anno(QDate(2026, 7, 14), 2025), QDate(2025, 7, 14));
}

TEST(AgentiModelli, TheShippedStatementIsTheBuiltInLayout)
{
    const std::pair<const char *, QByteArray> modelli[] = {{"Agenti - Resoconto.RTM", TFM_SSAGERED::Layout_interno()}};
    for (const auto &[nome, interno] : modelli) {
        const QString d = Differenza_modello(QString::fromUtf8(nome), interno);
        if (!d.isEmpty()) {
            QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/") + QString::fromUtf8(nome));
            if (nuovo.open(QIODevice::WriteOnly))
                nuovo.write(interno);
        }
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
}

// The statement's designer is left open; the form is cleared at once.
TEST_F(AnalisiAgenti, ProductivityDesignerLeftOpen)
{
    Anno_agenti &c = *corrente;
    c.fattura(1, QDate(2025, 3, 10), 1, 1, 1500, "F", 75, 5);
    c.riga(1, QDate(2025, 3, 10), 1500, 5, "A", 1, QDate(2025, 3, 1));
    QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/Agenti - Resoconto.RTM"),
                QDir(modelli.path()).filePath(QStringLiteral("Agenti - Resoconto.RTM")));
    TFM_SSAGERED f(nullptr);
    f.show();
    pump();
    f.ME_DATA->setDate(QDate(2025, 6, 30));
    f.ME_DATAPRE->setDate(QDate(2024, 6, 30));
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    EXPECT_TRUE(d.aperto->isVisible());
    EXPECT_NE(f.Report().pipeline(QStringLiteral("PP_STAMPA")), nullptr);
    EXPECT_FALSE(f.Risultato());
    d.aperto->close();
    pump();
    EXPECT_EQ(f.Report().openDesignerWindow(), nullptr);
    EXPECT_TRUE(f.Report().pipelines().empty());
    f.close();
}

// The contacts step moves the progress bar over the list's rows (ROSSI,
// NERI and BLU: three), which goes back to 0 with the result shown.
TEST_F(AnalisiAgenti, TheContactsStepShowsItsProgress)
{
    Dati_fatturato();
    TFM_SSAGEAFO f(nullptr);
    f.show();
    pump();
    ASSERT_NE(f.ProgressBar, nullptr);
    EXPECT_TRUE(f.ProgressBar->isVisible());
    EXPECT_EQ(f.ProgressBar->value(), 0);
    QStringList passi;
    QObject::connect(f.ProgressBar, &QProgressBar::valueChanged, &f,
                     [&f, &passi](int v) { passi << QStringLiteral("%1/%2").arg(v).arg(f.ProgressBar->maximum()); });
    f.ME_DATA->setDate(QDate(2025, 6, 30));
    f.ME_DATAPRE->setDate(QDate(2024, 6, 30));
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_GE(passi.size(), 2) << passi.join(u' ').toStdString();
    EXPECT_EQ(passi[passi.size() - 2], QStringLiteral("3/3")) << passi.join(u' ').toStdString();
    EXPECT_EQ(f.ProgressBar->value(), 0);
    f.close();
}

// The lines read once in record order give the rows of the invoice by
// invoice walk, value for value: two agents, an order named by both (counted
// for the first), own and invoice percentages, a credit note, a second
// causal, lines of another kind, of no amount, deleted, written out of
// order; with and without credit notes, one sigla or every one.
TEST_F(AnalisiAgenti, ProductivityLinesReadOnceEqualTheWalk)
{
    Anno_agenti &c = *corrente, &p = *precedente;
    aggiungi(c.t("CAUSAMAG"), {{"DESC", QStringLiteral("FATTURA DIFFERITA")}});
    c.fattura(1, QDate(2025, 3, 10), 1, 1, 1500, "F", 40, 5);
    c.riga(1, QDate(2025, 3, 10), 1000, 4, "A", 1, QDate(2025, 3, 1));
    c.fattura(2, QDate(2025, 3, 11), 1, 1, 200, "N", 10, 5);
    c.riga(2, QDate(2025, 3, 11), 200, 0, "A", 3, QDate(2025, 3, 3));
    c.riga(1, QDate(2025, 3, 10), 500, 0, "b", 2, QDate(2025, 3, 2)); // after another invoice's
    c.riga(1, QDate(2025, 3, 10), 33.33, 0, "", 9, QDate(2024, 12, 30));
    c.fattura(3, QDate(2025, 4, 1), 1, 2, 99, "F", 0); // no commission
    c.riga(3, QDate(2025, 4, 1), 99, 5, "A", 4, QDate(2025, 4, 1));
    c.fattura(4, QDate(2025, 4, 2), 2, 2, 700, "F", 21, 3);
    c.riga(4, QDate(2025, 4, 2), 700, 0, "A", 1, QDate(2025, 3, 1)); // the first agent's order
    c.riga(4, QDate(2025, 4, 2), 0, 5, "A", 5, QDate(2025, 4, 2));
    aggiungi(c.t("FATTURE"), {{"NUMERO", 4},
                              {"DATA", QDate(2025, 4, 2)},
                              {"CODCAUSA", 2},
                              {"CODAGE", 1},
                              {"MMCC", 401},
                              {"SSSS", 1},
                              {"TMERA", 80},
                              {"TPROV", 4},
                              {"PROVAGE", 5}});
    Tabella &m = c.t("FATMOV");
    for (const auto &[tipo, importo] : {std::pair{"A", 80.0}, std::pair{"D", 50.0}, std::pair{"A", 60.0}})
        aggiungi(m, {{"NUMERO", 4},
                     {"DATA", QDate(2025, 4, 2)},
                     {"CODCAUSA", 2},
                     {"TIPO", QString::fromLatin1(tipo)},
                     {"IMPXFAT", importo},
                     {"PROVV", 0},
                     {"SIGLAORD", QStringLiteral("a")},
                     {"ORDINE", 6},
                     {"DATAORD", QDate(2025, 4, 2)}});
    m.Go(m.RecCount());
    m.Rlock(m.RecNo());
    m.Delete();
    m.Commit();
    m.Unlock(0);
    p.fattura(1, QDate(2024, 5, 1), 1, 1, 1200, "F", 60);
    c.ordine(1, QDate(2025, 3, 1), 1, 1, 1000, "E", "A");
    Tabelle_resoconto_agenti_lette t{&c.t("AGENTI"), &c.t("CAUSAMAG"), &c.t("FATTURE"),
                                     &c.t("FATMOV"), &c.t("ORDCLI"),   &p.t("FATTURE")};
    Richiesta_resoconto_agenti r;
    r.agenti = {QStringLiteral("A"), QStringLiteral("Z"), false};
    r.data = QDate(2025, 6, 30);
    r.data_pre = QDate(2024, 6, 30);
    const auto righe = [&](bool in_lettura) {
        r.somme_in_lettura = in_lettura;
        std::vector<Riga_resoconto> v;
        EXPECT_TRUE(Calcola_resoconto_agenti(t, r, v, nullptr));
        QStringList l;
        for (const Riga_resoconto &x : v)
            l << x.nominativo + u'|' + QString::number(x.tipo) + u'|' + QString::number(x.valore, 'g', 17) + u'|' +
                     x.descrizione;
        return l;
    };
    for (const bool note : {false, true})
        for (const char *sigla : {"A", ""}) {
            r.note_credito = note;
            r.sigla = QString::fromLatin1(sigla);
            const QStringList vecchie = righe(false), nuove = righe(true);
            EXPECT_GT(vecchie.size(), 20);
            EXPECT_EQ(nuove, vecchie) << note << sigla << "\n" << vecchie.join(u'\n').toStdString();
        }
}
