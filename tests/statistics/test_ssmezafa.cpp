// " Mezzi - Analisi Fatturato" on the real widgets: the defaults after the
// clearing and the combos' couplings, the date checks, F10 into the grid
// per model with the totals panel and the vehicle margin, a summary per
// frame supplier with its "0/0" group, the missing-cost grid writing the
// frame's cost and F10 there running again, F9 printing, the shipped
// template equal to the built-in layout.

#include "statistics/analisi/u_ssmezafa.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/statistiche/fatturato_mezzi_prova.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_mezafa
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Telai_prova telai;
    std::unique_ptr<TFM_SSMEZAFA> f;

    Ambiente_mezafa()
    {
        telai = Prepara_fatturato_mezzi();
        Mostra_di_nuovo();
    }
    // The form made and shown anew (the template read again).
    void Mostra_di_nuovo()
    {
        f.reset();
        f = std::make_unique<TFM_SSMEZAFA>(nullptr);
        f->show();
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    QString cella(int riga, const char *campo) const
    {
        return modello().index(riga, modello().columnIndex(QString::fromLatin1(campo))).data().toString().trimmed();
    }
    int righe() const { return f->Righe().recordCount(); }
};

TEST(MezziFatturatoForm, DefaultsAndCouplings)
{
    Ambiente_mezafa a;
    TFM_SSMEZAFA &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Mezzi - Analisi Fatturato"));
    EXPECT_EQ(f.TB_PULIZIA->text(), QStringLiteral(" F4 - Pulizia video"));
    // A customer list typed by hand is in capitals, as the picks write it.
    enterField(f.ED_STACLIU, QStringLiteral("|ab|+"));
    EXPECT_EQ(f.ED_STACLIU->text(), QStringLiteral("|AB|+"));
    f.ED_STACLIU->clear();
    EXPECT_EQ(f.ME_DADATA->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(f.ME_ADATA->text(), QStringLiteral("31.12.2025"));
    EXPECT_EQ(f.Pannello->ED_CODICEINI->text().trimmed(), QStringLiteral("PANDA"));
    EXPECT_EQ(f.Pannello->ED_CODICEFIN->text().trimmed(), QStringLiteral("UNO"));
    EXPECT_EQ(f.CB_RAGGRUPPA->count(), 10);
    EXPECT_EQ(f.CB_TIPOORDINE->itemText(4), QStringLiteral("% Margine acendente"));
    EXPECT_FALSE(f.CB_TIPOLISTA->isEnabled());
    EXPECT_TRUE(f.CB_TIPOORDINE->isEnabled());
    f.CB_RAGGRUPPA->setCurrentIndex(1);
    f.CB_RAGGRUPPAChange();
    EXPECT_TRUE(f.CB_TIPOLISTA->isEnabled());
    f.CB_TELAI->setCurrentIndex(1);
    f.CB_TELAIChange();
    EXPECT_FALSE(f.CB_TIPOLISTA->isEnabled());
    EXPECT_FALSE(f.CB_TIPOORDINE->isEnabled());
    // The checks of the period.
    const struct
    {
        const char *da, *a, *messaggio;
    } casi[] = {{"", "31.12.2025", "ATTENZIONE ! Selezionare la data inziale."},
                {"01.01.2025", "", "ATTENZIONE ! Selezionare la data finale."},
                {"01.06.2025", "01.05.2025", "ATTENZIONE ! Selezione date errata."},
                {"01.01.2025", "01.01.2026",
                 "ATTENZIONE ! Le date selezionate sono inferiori o superiori al periodo di lavoro"}};
    for (const auto &c : casi) {
        f.ME_DADATA->setText(QString::fromLatin1(c.da));
        f.ME_ADATA->setText(QString::fromLatin1(c.a));
        press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
        pump();
        EXPECT_EQ(a.ultimo(), QString::fromLatin1(c.messaggio));
        EXPECT_FALSE(f.Risultato());
    }
    // Both customer status lists: refused.
    f.ME_DADATA->setText(QStringLiteral("01.01.2025"));
    f.ME_ADATA->setText(QStringLiteral("31.12.2025"));
    f.ED_STACLIU->setText(QStringLiteral("|A|+"));
    f.ED_STACLID->setText(QStringLiteral("|B|+"));
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare contemporaneamente gli status uguali "
                                         "e diversi del cliente."));
}

// A model not on file opens the list "Mezzi", its columns in the key
// order chosen; leaving it with Esc empties the field.
TEST(MezziFatturatoForm, AModelNotOnFileOpensTheModelsList)
{
    Ambiente_mezafa a;
    Selezione_articoli &p = *a.f->Pannello;
    Lista_vista lista;
    driveModal({vistaLista(lista)});
    enterField(p.ED_CODICEINI, QStringLiteral("ZZ"));
    EXPECT_EQ(lista.titolo, QStringLiteral("Mezzi"));
    EXPECT_EQ(lista.colonne, (QStringList{QStringLiteral("codice"), QStringLiteral("descrizione")}));
    EXPECT_EQ(p.ED_CODICEINI->text().trimmed(), QString());

    showActive(a.f.get());
    p.CB_TIPOORD->setCurrentIndex(1);
    lista = {};
    driveModal({vistaLista(lista)});
    enterField(p.ED_CODICEFIN, QStringLiteral("ZZ"));
    EXPECT_EQ(lista.titolo, QStringLiteral("Mezzi"));
    EXPECT_EQ(lista.colonne, (QStringList{QStringLiteral("descrizione"), QStringLiteral("codice")}));
    EXPECT_EQ(p.ED_CODICEFIN->text().trimmed(), QString());
}

// The code tables' lists: their titles, two columns each with the form's
// widths and orders.
TEST(MezziFatturatoForm, TheCodeTablesListTheirCodeAndDescription)
{
    Ambiente_mezafa a;
    Selezione_articoli &p = *a.f->Pannello;
    QStringList liste;
    std::vector<QStringList> colonne;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &l) {
        liste << l.titolo;
        QStringList c;
        for (const Colonna_lista_generica &x : l.colonne)
            c << QStringLiteral("%1 %2 %3 %4").arg(x.didascalia, x.campo).arg(x.larghezza).arg(x.ordine);
        colonne.push_back(c);
        return 0;
    };
    for (const char *nome : {"ED_STATUS", "ED_STATUSD", "ED_TIPO_PROD", "ED_GRUPPO"})
        enterField(p.Filtro(QString::fromLatin1(nome)), QStringLiteral("ZZ"));
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Status"), QStringLiteral("Status"), QStringLiteral("Tipo Prodotti"),
                                  QStringLiteral("Gruppi")}));
    const QStringList codici{QStringLiteral("Codice CODICE 80 1"), QStringLiteral("Descrizione DESC 230 0")};
    ASSERT_EQ(colonne.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colonne[size_t(i)], codici) << liste[i].toStdString();
    EXPECT_EQ(colonne[3],
              (QStringList{QStringLiteral("Codice CODICE 150 1"), QStringLiteral("Descrizione DESC 230 2")}));
}

TEST(MezziFatturatoForm, PerModelWithTheTotalsPanel)
{
    Ambiente_mezafa a;
    TFM_SSMEZAFA &f = *a.f;
    // F2 has no cost: the question, answered No.
    a.servizi.prompts.answers = {0};
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(a.servizi.prompts.calls[0].caption, QStringLiteral(" Inserimento Costi "));
    // Without credit notes only PANDA: 1000 + 8900 + 8000 net; cost 1200
    // on the revenue 1000 of F1: a margin of 200 / 1200 = 16,67.
    ASSERT_EQ(a.righe(), 1);
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("PANDA"));
    EXPECT_EQ(a.cella(0, "TOTNET"), QStringLiteral("17.900,00"));
    EXPECT_EQ(a.cella(0, "TOTCOS"), QStringLiteral("1.200,00"));
    EXPECT_EQ(a.cella(0, "MARGINE"), QStringLiteral("16,67"));
    EXPECT_EQ(a.cella(0, "SENZACOSTO"), QStringLiteral("2"));
    EXPECT_EQ(a.cella(0, "TFSCO"), QStringLiteral("-200,00"));
    EXPECT_EQ(f.LB_D_TFAT->text(), QStringLiteral("17.900,00"));
    EXPECT_EQ(f.LB_D_TCOS->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(f.LB_D_TMAR->text(), QStringLiteral("16,67"));
    EXPECT_EQ(f.LB_D_TQTA->text(), QStringLiteral("3"));
    EXPECT_EQ(f.LB_D_TSCO->text(), QStringLiteral("2"));
    EXPECT_EQ(f.Lista()->griglia->bands().front().caption, QStringLiteral(" Analisi Fatturato per 1 codici."));
    EXPECT_EQ(f.SB_INFO->panelText(0), QStringLiteral(" CTRL+X Esporta in Excel"));
    EXPECT_TRUE(f.TB_PRINT->isVisible());
    EXPECT_FALSE(f.TB_RAGGRUPPA->isVisible());
    // The result page with its totals panel fits a 1366 pixel wide screen.
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
}

TEST(MezziFatturatoForm, SummaryPerFrameSupplier)
{
    Ambiente_mezafa a;
    TFM_SSMEZAFA &f = *a.f;
    f.CB_NOTECREDITO->setCurrentIndex(1);
    f.CB_RAGGRUPPA->setCurrentIndex(2);
    f.CB_RAGGRUPPAChange();
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.servizi.prompts.answers = {0};
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Ordered by the supplier's name: the frames without one first.
    ASSERT_EQ(a.righe(), 2);
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("0/0"));
    EXPECT_EQ(a.cella(0, "DESC"), QString());
    // F2 twice (8900 + 8000) and the credit note of F3 (-500).
    EXPECT_EQ(a.cella(0, "TOTNET"), QStringLiteral("16.400,00"));
    EXPECT_EQ(a.cella(0, "TNNET"), QStringLiteral("500,00"));
    EXPECT_EQ(a.cella(1, "CODICE"), QStringLiteral("401/1"));
    EXPECT_EQ(a.cella(1, "DESC"), QStringLiteral("AUTO SPA"));
    EXPECT_EQ(a.cella(1, "MARGINE"), QStringLiteral("16,67"));
}

TEST(MezziFatturatoForm, MissingCostTypedIntoTheFrameThenRunAgain)
{
    Ambiente_mezafa a;
    TFM_SSMEZAFA &f = *a.f;
    a.servizi.prompts.answers = {Si};
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Costi_in_corso());
    ASSERT_TRUE(f.DBG_MOD->isVisible());
    EXPECT_EQ(f.SB_INFO->panelText(0), QStringLiteral(" [F10/F9] Rielabora (Visualizza/Stampa) [F4] Uscita"));
    EXPECT_FALSE(f.TB_CONF->isVisible());
    // One row: F2, listed once though sold twice; focus on its cost.
    ASSERT_EQ(f.DBG_MOD->rowCount(), 1);
    ASSERT_EQ(f.DBG_MOD->currentIndex().column(), 2);
    // Enter on the code goes to the row's own cost; Insert adds nothing.
    f.DBG_MOD->goToRow(0, 0);
    press(f.DBG_MOD, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.DBG_MOD->currentIndex().row(), 0);
    EXPECT_EQ(f.DBG_MOD->currentIndex().column(), 2);
    press(f.DBG_MOD, Qt::Key_Insert);
    pump();
    EXPECT_EQ(f.DBG_MOD->rowCount(), 1);
    // "." typed is the decimal comma.
    type(nullptr, QStringLiteral("7500.5"));
    press(nullptr, Qt::Key_Return);
    pump();
    Tabella telai;
    apriTabella(telai, QStringLiteral("MEZZITEL"));
    telai.Go(a.telai.f2);
    EXPECT_DOUBLE_EQ(telai.GetDouble("COSTO"), 7500.5);
    // F10 in the grid: the period again, now with no frame without cost.
    a.servizi.prompts.calls.clear();
    press(f.DBG_MOD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(a.servizi.prompts.calls.empty()) << a.ultimo().toStdString();
    ASSERT_EQ(a.righe(), 1);
    // 1200 + 2 x 7500,50 against 1000 + 8900 + 8000.
    EXPECT_EQ(a.cella(0, "TOTCOS"), QStringLiteral("16.201,00"));
    EXPECT_EQ(a.cella(0, "SENZACOSTO"), QString());
}

TEST(MezziFatturatoForm, PrintedWithFramesDetail)
{
    Ambiente_mezafa a;
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    const Layout_stampe stampati;
    TFM_SSMEZAFA &f = *a.f;
    f.CB_TELAI->setCurrentIndex(1);
    f.CB_TELAIChange();
    a.servizi.prompts.answers = {0};
    press(f.Pannello->CB_TIPOORD, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString pdf = stampe.testi.front();
    for (const char *atteso :
         {"ANALISI FATTURATO MEZZI", "Periodo elaborato dal 01.01.2025 al 31.12.2025", "F1 / rossi mario / panda rossa",
          "Totali per modello", "Totale generale", "16,67", "17.900,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(atteso))) << atteso << "\n" << pdf.toStdString();
    EXPECT_FALSE(f.Risultato());
    // The frames' detail reaches a template as the company pipeline's tag.
    ASSERT_EQ(stampati.layout.size(), 1U);
    EXPECT_EQ(stampati.tag(0, QStringLiteral("PP_DITTA")), 1);
}

TEST(MezziFatturatoForm, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Mezzi - Analisi Fatturato.RTM"), TFM_SSMEZAFA::Layout_interno()),
              QString());
}

} // namespace

TEST(MezziFatturatoForm, TheDesignerStaysOpenBesideTheResult)
{
    Ambiente_mezafa a;
    Modelli_prova modelli({QStringLiteral("Mezzi - Analisi Fatturato.RTM")});
    ASSERT_TRUE(modelli.copiati);
    // The template is read when the form is shown.
    a.Mostra_di_nuovo();
    TFM_SSMEZAFA &f = *a.f;
    a.servizi.prompts.answers = {0};
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.righe(), 1);
    const Disegnatore_cliccato d = Clicca_disegnatore(f.Image4, f.Report());
    EXPECT_FALSE(d.modale);
    ASSERT_NE(d.aperto, nullptr);
    EXPECT_TRUE(d.aperto->isVisible());
    // Its sources stay attached while it is open.
    EXPECT_NE(f.Report().pipeline(QStringLiteral("PP_STAMPA")), nullptr);
    EXPECT_NE(f.Report().pipeline(QStringLiteral("PP_DITTA")), nullptr);
    // The vehicle form keeps its result while the designer is open and after.
    EXPECT_TRUE(f.Risultato());
    EXPECT_EQ(a.cella(0, "TOTNET"), QStringLiteral("17.900,00"));
    d.aperto->close();
    pump();
    EXPECT_EQ(f.Report().openDesignerWindow(), nullptr);
    EXPECT_TRUE(f.Report().pipelines().empty());
    EXPECT_TRUE(f.Risultato());
    EXPECT_EQ(a.righe(), 1);
}

// The template read at show is the one printed, however its file changes
// after; each print's settings (here the workstation's top margin) go with
// that print only.
TEST(MezziFatturatoForm, TheTemplateReadAtShowPrintsEveryTime)
{
    Ambiente_mezafa a;
    Modelli_prova modelli;
    const QString nome = QStringLiteral("Mezzi - Analisi Fatturato.RTM");
    const auto scrivi = [&](const char *titolo) {
        QFile spedito(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome), copia(modelli.file(nome));
        if (!spedito.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly))
            return false;
        QByteArray t = spedito.readAll();
        t.replace("ANALISI FATTURATO MEZZI", titolo);
        t.replace(R"( top="10")", R"( top="12")");
        return copia.write(t) == t.size();
    };
    ASSERT_TRUE(scrivi("ANALISI DAL MODELLO"));
    const QString margine = Sessione_corrente().Margine_alto;
    Sessione_corrente().Margine_alto = QStringLiteral("30");
    a.Mostra_di_nuovo();
    ASSERT_TRUE(scrivi("ANALISI CAMBIATA"));
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    const Layout_stampe stampati;
    const auto stampa = [&a] {
        a.servizi.prompts.answers = {0};
        press(a.f->Pannello->CB_TIPOORD, Qt::Key_F9);
        pump();
    };
    stampa();
    ASSERT_TRUE(QFile::remove(modelli.file(nome)));
    Sessione_corrente().Margine_alto.clear();
    stampa();
    Sessione_corrente().Margine_alto = margine;
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    for (const QString &pdf : stampe.testi) {
        EXPECT_TRUE(pdf.contains(QStringLiteral("ANALISI DAL MODELLO"))) << pdf.toStdString();
        EXPECT_FALSE(pdf.contains(QStringLiteral("ANALISI CAMBIATA")));
    }
    ASSERT_EQ(stampati.layout.size(), 2U);
    EXPECT_EQ(stampati.layout[0].marginTop, 30);
    EXPECT_EQ(stampati.layout[1].marginTop, 12);
}
