// The vehicle inventory on the real widgets: the frames as they stand
// (value with the job sheets, the contract that commits one), the period
// mode listing only the frames that moved in it, the question on a stock
// filter the period cannot honour, the date checks and the print read back
// from the PDF.

#include "reports/schede/u_ssmezinv.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/ganci_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_mezzi : Lista_numero_prova<TFM_SSMEZINV>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};

    Ambiente_mezzi()
    {
        Tabella causamag, mezzi, telai, movmag, movdet, fatture, fatmov, officina, contratt, ditta;
        for (auto [t, n] : {std::pair{&causamag, "CAUSAMAG"},
                            {&mezzi, "MEZZI"},
                            {&telai, "MEZZITEL"},
                            {&movmag, "MOVMAG"},
                            {&movdet, "MOVDET"},
                            {&fatture, "FATTURE"},
                            {&fatmov, "FATMOV"},
                            {&officina, "OFFICINA"},
                            {&contratt, "CONTRATT"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        ditta.GoTop();
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_RAGIONE", "Ditta di prova"}});
        modifica(ditta, ditta.RecNo(), {{"DI_DATAILA", QDate(2025, 1, 1)}, {"DI_DATAFLA", QDate(2025, 12, 31)}});
        aggiungi(causamag, {{"TIPO", "C"}, {"CAR_QTA", "+"}, {"GIACENZA", "+"}, {"CAR_VALORE", "+"}, {"CODICE", 1}});
        aggiungi(causamag, {{"TIPO", "F"}, {"SCA_QTA", "+"}, {"GIACENZA", "-"}, {"SCA_VALORE", "+"}, {"CODICE", 2}});
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda"}});
        aggiungi(telai, {{"CODICE", "PANDA"},
                         {"TELAIO", "ZFA100"},
                         {"DESC", "Panda rossa"},
                         {"COSTO", 9000},
                         {"PRO_CAR_QU", 1},
                         {"PRO_CAR_VA", 9000},
                         {"PRO_SCA_QU", 1},
                         {"PRO_SCA_VA", 12000}});
        aggiungi(telai, {{"CODICE", "PANDA"},
                         {"TELAIO", "ZFA200"},
                         {"DESC", "Panda blu"},
                         {"COSTO", 9500},
                         {"GIACENZA", 1},
                         {"IMPECONTR", 1},
                         {"PRO_CAR_QU", 1},
                         {"PRO_CAR_VA", 9500}});
        aggiungi(movmag, {{"N_REGISTRA", 1}, {"DATA_REG", QDate(2025, 1, 10)}});
        aggiungi(movdet, {{"N_REGISTRA", 1},
                          {"DATA_REG", QDate(2025, 1, 10)},
                          {"CAUSALE", 1},
                          {"TIPO", "M"},
                          {"ARTICOLO", "PANDA"},
                          {"TELAIO", "ZFA100"},
                          {"QTA", 1},
                          {"IMPORTONET", 9000}});
        aggiungi(movmag, {{"N_REGISTRA", 2}, {"DATA_REG", QDate(2025, 2, 5)}});
        aggiungi(movdet, {{"N_REGISTRA", 2},
                          {"DATA_REG", QDate(2025, 2, 5)},
                          {"CAUSALE", 1},
                          {"TIPO", "M"},
                          {"ARTICOLO", "PANDA"},
                          {"TELAIO", "ZFA200"},
                          {"QTA", 1},
                          {"IMPORTONET", 9500}});
        aggiungi(fatture, {{"NUMERO", 8}, {"DATA", QDate(2025, 3, 10)}, {"CODCAUSA", 2}});
        aggiungi(fatmov, {{"NUMERO", 8},
                          {"DATA", QDate(2025, 3, 10)},
                          {"CODCAUSA", 2},
                          {"TIPO", "M"},
                          {"ARTICOLO", "PANDA"},
                          {"TELAIO", "ZFA100"},
                          {"QTA", 1},
                          {"IMPXFAT", 12000}});
        aggiungi(officina, {{"NUMERO", 1}, {"TELAIOINT", "ZFA200"}, {"TMD", 100}, {"TIMP", 250}});
        aggiungi(contratt, {{"NUMERO", 12}, {"TELAIO", "ZFA200"}, {"MEZZO", "PANDA"}});
        apri();
    }
};

} // namespace

TEST(Ssmezinv, GiacenzeEPeriodo)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());
    EXPECT_EQ(ui::textFitFaults(&f), QStringList());
    EXPECT_EQ(f.CB_GIACENZATEL->currentText(), QStringLiteral("in giacenza"));
    f.CB_GIACENZATEL->setCurrentIndex(0); // Tutti
    f.CB_COSTO->setCurrentIndex(2);       // Telaio + officina
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("TELAIO", true), (QStringList{"ZFA100", "ZFA200"}));
    EXPECT_EQ(a.valori("DESCUPP", true).at(0), QStringLiteral("PANDA - FIAT PANDA"));
    // The frame in stock: 9500 + 150 other workshop + 100 labour.
    EXPECT_EQ(a.valori("COSTOTEL", true), (QStringList{"0", "9750"}));
    EXPECT_EQ(a.valori("NRIF", true), (QStringList{"0", "12"}));
    EXPECT_EQ(a.valori("TRIF", true), (QStringList{"", "C"}));
    EXPECT_EQ(a.piede("COSTOTEL"), QStringLiteral("9.750,00"));

    // Period from 01.03 with "impegnati": asked, answered "In Giacenza":
    // the sold frame is not in stock, the other did not move.
    f.Azzera_variabili();
    f.ME_DADATA->setDateText(QStringLiteral("01.03.2025"));
    f.ME_ADATA->setDateText(QStringLiteral("31.12.2025"));
    f.CB_GIACENZATEL->setCurrentIndex(5);
    a.servizi.prompts.answers.push_back(1);
    a.conferma();
    EXPECT_TRUE(a.servizi.prompts.texts().join(u'|').contains(QStringLiteral("Quale filtro si vuole applicare ?")));
    // (The reset after the empty result puts the filter back to "Tutti".)
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."));

    // "Tutti": the sold frame, held the day before (opening 1), out 1 for
    // 12000.
    f.Azzera_variabili();
    f.ME_DADATA->setDateText(QStringLiteral("01.03.2025"));
    f.ME_ADATA->setDateText(QStringLiteral("31.12.2025"));
    f.CB_GIACENZATEL->setCurrentIndex(0);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Periodo());
    EXPECT_EQ(a.valori("TELAIO", true), QStringList{"ZFA100"});
    EXPECT_EQ(a.valori("GIACENZA_I", true), QStringList{"1"});
    EXPECT_EQ(a.valori("PRO_SCA_QU", true), QStringList{"1"});
    EXPECT_EQ(a.valori("PRO_SCA_VA", true), QStringList{"12000"});
    EXPECT_EQ(a.valori("GIACENZA", true), QStringList{"0"});

    // Dates the wrong way round.
    f.Azzera_variabili();
    f.ME_DADATA->setDateText(QStringLiteral("01.05.2025"));
    f.ME_ADATA->setDateText(QStringLiteral("01.03.2025"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
}

TEST(Ssmezinv, RiepilogoEStampa)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.CB_USATO->setCurrentIndex(1); // "No"
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("DESCUPP", true), QStringList{"PANDA - FIAT PANDA"});
    EXPECT_EQ(a.valori("GIACENZA", true), QStringList{"1"});
    EXPECT_EQ(a.valori("COSTOTEL", true), QStringList{"9500"});
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    // The heading names the selection in the list's words.
    for (const char *atteso :
         {"INVENTARIO DI MAGAZZINO MEZZI", "per Codice", "Da codice : PANDA a codice : PANDA",
          "Giacenza Telai : in giacenza", "Usati : No", "MEZZO", "9.500,00", "Totale Generale", "Totale Telai :"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // The summary by model: no frame columns, legend or model totals.
    for (const char *assente : {"LEGENDA", "TELAIO", "Telai del Mezzo"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(assente))) << assente << "\n" << t.toStdString();
}

TEST(Ssmezinv, IlModelloLeggeTipoListaModoEOrdine)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    QTemporaryDir cartella;
    Modelli_prova modelli;
    const QString tag = QStringLiteral(
        "IIF(PP_DITTA.TAG == 1, \"RIEPILOGO\", \"DETTAGLIO\") + IIF(PP_STAMPA.TAG == 1, \" PERIODO\", \" GIACENZE\") + "
        "IIF(REPORT.TAG == 1, \" DESCRIZIONE\", \" CODICE\")");
    // Only the standard name is looked for: a personal copy is ignored.
    const QString nome = QStringLiteral("Mezzi - Inventario Esteso.RTM");
    ASSERT_TRUE(modelli.copia_con(nome, QStringLiteral("LBS_LISTA"), QStringLiteral("\"PERSONALE \" + ") + tag));
    ASSERT_TRUE(QFile::copy(modelli.file(nome), modelli.file(QStringLiteral("PER_") + nome)));
    ASSERT_TRUE(modelli.copia_con(nome, QStringLiteral("LBS_LISTA"), tag));
    Stampe_pdf stampe(cartella.path());
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("RIEPILOGO GIACENZE CODICE"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PERSONALE")));
}

// The toolbar's words; Ctrl+X on the grid exports it under its title (no
// Excel button); F9 prints at once and starts again.
TEST(Ssmezinv, ComandiF9ECtrlX)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    EXPECT_EQ(f.TB_PULIZIA->text(), QStringLiteral(" F4 - Pulizia video"));
    EXPECT_EQ(f.TB_CONF->toolTip(), QStringLiteral("F10 - Conferma la Visualizzazione"));
    ASSERT_NE(f.TB_STAMPA, nullptr);
    EXPECT_EQ(f.TB_STAMPA->text(), QStringLiteral(" F9 - Stampa"));
    EXPECT_EQ(f.TB_STAMPA->toolTip(), QStringLiteral("F9 - Conferma la stampa"));
    EXPECT_EQ(f.TB_EXCEL, nullptr);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.SB_INFO->panelText(0), QStringLiteral(" CTRL+X Esporta in Excel"));
    EXPECT_EQ(f.Lista()->griglia->shownGroupPanelHint(),
              QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare i mezzi"));
    f.Lista()->griglia->setFocus();
    windowKey(f.Lista()->griglia, Qt::Key_X, Qt::ControlModifier); // the dialog left without a file
    pump();
    ASSERT_EQ(a.servizi.files.proposals.size(), 1);
    EXPECT_TRUE(a.servizi.files.proposals.at(0).contains(QStringLiteral("INVENTARIO MEZZI")))
        << a.servizi.files.proposals.at(0).toStdString();

    f.Azzera_variabili();
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    // The detailed list in stock mode: frames, legend, commitment, totals.
    for (const char *atteso : {"INVENTARIO DI MAGAZZINO MEZZI", "LEGENDA 'TIPO' : U=Usati", "TELAIO", "Impegnato",
                               "Inizio Anno", "Carico", "Scarico", "Telai del Mezzo :", "Totale Telai :"})
        EXPECT_TRUE(stampe.testi.at(0).contains(QString::fromUtf8(atteso))) << atteso << "\n"
                                                                            << stampe.testi.at(0).toStdString();
    EXPECT_FALSE(f.Risultato());
}

// The grid after a run: the stock mode's opening band "Inizio anno" with
// its value and the commitment band; the period from 01.03.2025: the
// opening band "al 28.02.2025" without value, no commitment; "in giacenza
// - impegnati" hides the commitment too; the summary list drops the frame
// columns and the references.
TEST(Ssmezinv, GridSetUpByModeAndListType)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    ui::DataGrid *g = f.Lista()->griglia;
    const auto visibile = [&](const char *campo) { return g->columnVisible(a.colonna(campo)); };
    const auto banda = [&](size_t i) { return g->bands().at(i); };
    f.CB_GIACENZATEL->setCurrentIndex(0);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(g->bands().size(), 7u);
    EXPECT_EQ(banda(0).caption, QStringLiteral("Codice Mezzo"));
    EXPECT_EQ(banda(3).caption, QStringLiteral("Inizio anno"));
    EXPECT_TRUE(banda(2).visible);
    for (const char *c : {"VALORE_I", "IMPEGTEL", "NRIF", "TRIF", "TELAIO", "DESCTEL"})
        EXPECT_TRUE(visibile(c)) << c;

    f.Azzera_variabili();
    f.ME_DADATA->setDateText(QStringLiteral("01.03.2025"));
    f.ME_ADATA->setDateText(QStringLiteral("31.12.2025"));
    f.CB_GIACENZATEL->setCurrentIndex(0);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(banda(3).caption, QStringLiteral("al 28.02.2025"));
    // Quantities sum as whole numbers: the sold frame, opening 1.
    EXPECT_EQ(a.piede("GIACENZA_I"), QStringLiteral("1"));
    EXPECT_EQ(a.piede("TELAIO"), QStringLiteral("1"));
    EXPECT_FALSE(banda(2).visible);
    for (const char *c : {"VALORE_I", "IMPEGTEL", "NRIF", "TRIF"})
        EXPECT_FALSE(visibile(c)) << c;
    EXPECT_TRUE(visibile("GIACENZA_I"));
    EXPECT_TRUE(visibile("TELAIO"));

    // A frame in stock and not committed, for "in giacenza - impegnati".
    {
        Tabella telai;
        apriTabella(telai, QStringLiteral("MEZZITEL"));
        aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA300"}, {"GIACENZA", 1}, {"PRO_CAR_QU", 1}});
    }
    f.Azzera_variabili();
    f.CB_GIACENZATEL->setCurrentIndex(2);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(banda(3).caption, QStringLiteral("Inizio anno"));
    EXPECT_FALSE(banda(2).visible);
    EXPECT_FALSE(visibile("IMPEGTEL"));
    EXPECT_TRUE(visibile("VALORE_I"));

    f.Azzera_variabili();
    f.CB_GIACENZATEL->setCurrentIndex(0);
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    for (const char *c : {"TELAIO", "DESCTEL", "NRIF", "TRIF"})
        EXPECT_FALSE(visibile(c)) << c;
    EXPECT_TRUE(visibile("IMPEGTEL"));
    EXPECT_TRUE(visibile("DESCUPP"));
}

// The selection lookups: a model not found opens the generic "Mezzi" list
// and a model found leaves the range's end alone; an unknown status opens
// "Status"; the supplier's sub-account alone is examined (left empty with a
// ledger code it still is) and a pair not found opens "Fornitori". Only the
// model may be grouped.
TEST(Ssmezinv, RicercheDelleSelezioni)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    {
        Tabella mezzi, fornitori;
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        aggiungi(mezzi, {{"CODICE", "UNO"}, {"DESC", "Fiat Uno"}});
        aggiungi(fornitori, {{"MMCC", 60}, {"SSSS", 2}, {"RAG_SOC", "Bianchi spa"}});
    }
    f.Azzera_variabili();
    pump();
    Selezione_articoli &s = f.Mezzi();
    ASSERT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("UNO"));
    Ganci_salvati ganci;
    QStringList aperte;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        aperte << p.titolo;
        return 0;
    };
    f.activateWindow();
    enterField(s.ED_CODICEINI, QStringLiteral("PANDA"));
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("UNO"));
    enterField(s.ED_CODICEINI, QStringLiteral("NESSUNO"));
    EXPECT_TRUE(s.ED_CODICEINI->text().isEmpty());
    enterField(s.Filtro(QStringLiteral("ED_STATUS")), QStringLiteral("XX"));
    enterField(s.AE_MMCC, QStringLiteral("60"));
    enterField(s.AE_SSSS, QStringLiteral("2"));
    EXPECT_EQ(s.LB_D_FORNITORE->text(), QStringLiteral("Bianchi spa"));
    // Another ledger code keeps the sub-account; the sub-account emptied
    // is examined and not found.
    enterField(s.AE_MMCC, QStringLiteral("61"));
    EXPECT_EQ(s.AE_SSSS->text(), QStringLiteral("2"));
    enterField(s.AE_SSSS, QString());
    EXPECT_EQ(aperte, (QStringList{QStringLiteral("Mezzi"), QStringLiteral("Status"), QStringLiteral("Fornitori")}));
    EXPECT_TRUE(s.AE_MMCC->text().isEmpty());
    EXPECT_TRUE(s.LB_D_FORNITORE->text().isEmpty());

    QStringList raggruppabili;
    for (const ui::GridColumn &c : f.Lista()->Righe().columns())
        if (c.canGroup)
            raggruppabili << c.field;
    EXPECT_EQ(raggruppabili, QStringList{QStringLiteral("DESCUPP")});
}

// A new run puts the model column back: ungrouped and first.
TEST(Ssmezinv, ANewRunUngroupsTheModelAndPutsItFirst)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ui::DataGrid *g = f.Lista()->griglia;
    const int mezzo = a.colonna("DESCUPP");
    ASSERT_TRUE(g->groupBy({mezzo}));
    g->moveColumn(mezzo, 2);
    ASSERT_NE(g->visibleColumnsInOrder().front(), mezzo);
    press(g, Qt::Key_F4);
    pump();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_TRUE(f.Lista()->griglia->groupColumns().empty());
    EXPECT_EQ(f.Lista()->griglia->visibleColumnsInOrder().front(), mezzo);
}

// The printed commitment headings follow the stock filter: none for
// "in giacenza - impegnati", all four for a detailed stock list.
TEST(Ssmezinv, PrintCommitmentHeadingsFollowTheStockFilter)
{
    Ambiente_mezzi a;
    TFM_SSMEZINV &f = *a.f;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    {
        Tabella telai;
        apriTabella(telai, QStringLiteral("MEZZITEL"));
        aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA300"}, {"GIACENZA", 1}, {"PRO_CAR_QU", 1}});
    }
    for (const int filtro : {0, 2}) {
        f.Azzera_variabili();
        f.CB_GIACENZATEL->setCurrentIndex(filtro);
        a.conferma();
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        f.TB_PRINT->click();
        pump();
    }
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    for (const char *titolo : {"Impegnato", "n.rif."}) {
        EXPECT_TRUE(stampe.testi.at(0).contains(QString::fromUtf8(titolo))) << titolo;
        EXPECT_FALSE(stampe.testi.at(1).contains(QString::fromUtf8(titolo))) << titolo;
    }
}

TEST(Ssmezinv, UnMessaggioPerOgniCausaleErrata)
{
    Ambiente_mezzi a;
    {
        // Two lines of ZFA200 whose causals are missing (7, 9).
        Tabella movmag, movdet;
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        for (const auto &[n, c] : {std::pair{3, 7}, std::pair{4, 9}}) {
            aggiungi(movmag, {{"N_REGISTRA", n}, {"DATA_REG", QDate(2025, 4, n)}});
            aggiungi(movdet, {{"N_REGISTRA", n},
                              {"DATA_REG", QDate(2025, 4, n)},
                              {"CAUSALE", c},
                              {"TIPO", "M"},
                              {"ARTICOLO", "PANDA"},
                              {"TELAIO", "ZFA200"},
                              {"QTA", 1},
                              {"IMPORTONET", 100}});
        }
    }
    a.apri();
    TFM_SSMEZINV &f = *a.f;
    f.ME_DADATA->setDateText(QStringLiteral("01.01.2025"));
    f.ME_ADATA->setDateText(QStringLiteral("31.12.2025"));
    f.CB_GIACENZATEL->setCurrentIndex(0);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.texts(),
              (QStringList{QStringLiteral("ATTENZIONE ! Causale 7 della Registrazione n° 3 del 03.04.2025 "
                                          "inesistente o errata"),
                           QStringLiteral("ATTENZIONE ! Causale 9 della Registrazione n° 4 del 04.04.2025 "
                                          "inesistente o errata")}));
    // The other lines still posted: both frames moved in the year.
    EXPECT_EQ(a.valori("TELAIO", true), (QStringList{"ZFA100", "ZFA200"}));
}

// The designer opens beside the form and the selections stay.
TEST(Ssmezinv, IlDisegnatoreRestaAperto)
{
    Ambiente_mezzi a;
    Modelli_prova modelli({QStringLiteral("Mezzi - Inventario Esteso.RTM")});
    ASSERT_TRUE(modelli.copiati);
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(a.f->Image4, a.f->Report(), a.f->ED_MARCA));
}
