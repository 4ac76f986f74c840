// The movements by number on the real widgets: stock movements and
// documents in one list, a retail return (J) and a credit note (N) counted
// negative, the other reference's date a date column whatever the branch,
// the document groups, a supplier leaving the invoices out, and the
// hand-over of a movement (never of a return) to its form.

#include "reports/per_numero/u_ssmovxnum.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/report/page_list.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/anteprima_prova.h"
#include "support/disegnatore_prova.h"
#include "support/ganci_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_mov : Lista_numero_prova<TFM_SSMOVXNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    uint32_t carico = 0;

    Ambiente_mov()
    {
        Tabella causamag, movmag, fatture, bolle, clienti, fornitori;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(bolle, QStringLiteral("BOLLE"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        const char *const causali[][3] = {{"CARICO", "C", "F"},          {"RESO VENDITA BANCO", "J", "C"},
                                          {"VENDITA BANCO", "V", "C"},   {"FATTURA", "F", "C"},
                                          {"NOTA DI CREDITO", "N", "C"}, {"DDT VENDITA", "B", "C"},
                                          {"ALTRO DOCUMENTO", "Z", "C"}};
        for (const auto &c : causali)
            aggiungi(causamag, {{"DESC", QString::fromLatin1(c[0])},
                                {"TIPO", QString::fromLatin1(c[1])},
                                {"CLI_FOR", QString::fromLatin1(c[2])}});
        // The load moves vehicles too: its lines show their frames.
        modifica(causamag, 1, {{"SELARTICO", QStringLiteral("E")}});
        causamag.Unlock(0);
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        aggiungi(fornitori, {{"MMCC", 60}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi spa")}});
        carico = aggiungi(movmag, {{"N_REGISTRA", 1},
                                   {"DATA_REG", QDate(2025, 3, 10)},
                                   {"CAUSALE", 1},
                                   {"TIPO", QStringLiteral("C")},
                                   {"SCELTACF", QStringLiteral("F")},
                                   {"MMCC", 60},
                                   {"SSSS", 2},
                                   {"NUMFAT", 77},
                                   {"DATFAT", QDate(2025, 3, 5)},
                                   {"TIMP", 82},
                                   {"TIVA", 18},
                                   {"TGEN", 100}});
        aggiungi(movmag, {{"N_REGISTRA", 2},
                          {"DATA_REG", QDate(2025, 3, 11)},
                          {"CAUSALE", 2},
                          {"TIPO", QStringLiteral("J")},
                          {"SCELTACF", QStringLiteral("C")},
                          {"MMCC", 40},
                          {"SSSS", 1},
                          {"TIMP", 41},
                          {"TIVA", 9},
                          {"TGEN", 50}});
        aggiungi(movmag, {{"N_REGISTRA", 3},
                          {"DATA_REG", QDate(2025, 3, 12)},
                          {"CAUSALE", 3},
                          {"TIPO", QStringLiteral("V")},
                          {"TGEN", 20}});
        aggiungi(fatture, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 3, 1)},
                           {"CODCAUSA", 4},
                           {"TIPO_CAUSA", QStringLiteral("F")},
                           {"MMCC", 40},
                           {"SSSS", 1},
                           {"TGEN", 122}});
        aggiungi(fatture, {{"NUMERO", 2},
                           {"DATA", QDate(2025, 3, 2)},
                           {"CODCAUSA", 5},
                           {"TIPO_CAUSA", QStringLiteral("N")},
                           {"MMCC", 40},
                           {"SSSS", 1},
                           {"TGEN", 61}});
        aggiungi(
            bolle,
            {{"NUMERO", 1}, {"DATA", QDate(2025, 3, 3)}, {"CODCAUSA", 6}, {"MMCC", 40}, {"SSSS", 1}, {"TGEN", 30}});
        // Deposits managed: the load enters 1, the invoice leaves 1, the
        // transport document leaves 2.
        Tabella mag, dep, movdet, fatmov;
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        apriTabella(dep, QStringLiteral("TAB_DEP"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        if (mag.RecCount() == 0)
            aggiungi(mag, {{"DEPOSITI", QStringLiteral("S")}});
        else
            modifica(mag, 1, {{"DEPOSITI", QStringLiteral("S")}});
        aggiungi(dep, {{"DESC1", QStringLiteral("SEDE")}, {"DESC2", QStringLiteral("NEGOZIO CENTRO")}});
        modifica(movmag, carico, {{"DEP_ENTRA", 1}});
        modifica(fatture, 1, {{"DEPUSCITA", 1}});
        modifica(bolle, 1, {{"DEPUSCITA", 2}});
        for (Tabella *t : {&mag, &movmag, &fatture, &bolle})
            t->Unlock(0);
        // Two lines of the load (one on a frame causal's telaio), one of the invoice.
        aggiungi(movdet, {{"N_REGISTRA", 1},
                          {"DATA_REG", QDate(2025, 3, 10)},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("VITE")},
                          {"DESC", QStringLiteral("Vite 4x40")},
                          {"QTA", 10},
                          {"PREZZO", 0.8},
                          {"SCONTO1", 10},
                          {"IMPORTONET", 8}});
        aggiungi(movdet, {{"N_REGISTRA", 1},
                          {"DATA_REG", QDate(2025, 3, 10)},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("DADO")},
                          {"DESC", QStringLiteral("Dado M4")},
                          {"QTA", 5},
                          {"IMPORTONET", 2}});
        aggiungi(fatmov, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 3, 1)},
                          {"CODCAUSA", 4},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("BULLONE")},
                          {"DESC", QStringLiteral("Bullone M8")},
                          {"QTA", 2},
                          {"IMPXFAT", 100}});
        Tabella lavagne;
        apriTabella(lavagne, QStringLiteral("LAVAGNA"));
        aggiungi(lavagne, {{"CODICE", QStringLiteral("A1")}, {"DESCRIZION", QStringLiteral("Banco")}});
        apri();
    }
};

} // namespace

TEST(Ssmovxnum, MovimentiEDocumentiConISegni)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The clearing ticks movements and retail sales: causals 1, 2, 3.
    EXPECT_EQ(f.Causali()->Causali_selezionate(), QStringLiteral("|  1|  2|  3"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // 100 - 50 (the return) + 20 = 70.
    EXPECT_EQ(a.valori("N_REGISTRA"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(a.valori("TGEN").at(1), QStringLiteral("-50"));
    EXPECT_EQ(a.piede("TGEN"), QStringLiteral("70,00"));
    EXPECT_EQ(a.piede("TIMP"), QStringLiteral("41,00"));
    EXPECT_EQ(a.piede("TSPE"), QStringLiteral("0,00")); // no expenses: the sum still reads
    EXPECT_EQ(a.valori("RAG_SOC").at(0), QStringLiteral("BIANCHI SPA"));
    EXPECT_EQ(f.Righe().column(f.Righe().columnIndex("DATFAT")).type, 'D');

    // Invoices and transport documents too: 70 + 122 - 61 (the credit
    // note) + 30 = 161, in number and date order. The clearing empties
    // both status panels.
    f.Azzera_variabili();
    EXPECT_EQ(f.SB_INFO->panelText(0), QString());
    EXPECT_EQ(f.SB_INFO->panelText(1), QString());
    f.CC_F->click();
    f.CC_D->click();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("TIPO_M"), (QStringList{QStringLiteral("F"), QStringLiteral("D"), QStringLiteral("M"),
                                               QStringLiteral("F"), QStringLiteral("M"), QStringLiteral("M")}));
    EXPECT_EQ(a.piede("TGEN"), QStringLiteral("161,00"));
    EXPECT_EQ(a.valori("TGEN").at(3), QStringLiteral("-61"));
    // The other reference's date: a date in a movement, empty in a document,
    // one date column for every branch.
    EXPECT_EQ(f.Righe().column(f.Righe().columnIndex("DATFAT")).type, 'D');
    const auto &righe = f.Lista()->Righe().rows();
    EXPECT_EQ(righe[2].values[size_t(a.colonna("DATFAT"))].toDate(), QDate(2025, 3, 5));
    EXPECT_FALSE(righe[0].values[size_t(a.colonna("DATFAT"))].toDate().isValid());

    // A supplier: the invoices go, the supplier's load stays.
    f.Azzera_variabili();
    f.CC_F->click();
    f.AE_MMCC_FOR->setText(QStringLiteral("60"));
    f.AE_SSSS_FOR->setText(QStringLiteral("2"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("TIPO_M"), QStringList{QStringLiteral("M")});

    // Nothing ticked.
    f.Azzera_variabili();
    f.CC_M->click();
    f.CC_V->click();
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno una Causale."));
}

// A reversed range of dates or numbers is not refused: it lists nothing.
TEST(Ssmovxnum, AReversedRangeListsNothing)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    const struct
    {
        const char *da, *a;
        bool date;
    } casi[] = {{"31032025", "01032025", true}, {"5", "2", false}};
    for (const auto &c : casi) {
        f.Azzera_variabili();
        QWidget *da = c.date ? static_cast<QWidget *>(f.ME_DATAINI) : f.AE_NUMEROINI;
        QWidget *a_ = c.date ? static_cast<QWidget *>(f.ME_DATAFIN) : f.AE_NUMEROFIN;
        enterField(da, QString::fromLatin1(c.da));
        enterField(a_, QString::fromLatin1(c.a));
        a.conferma();
        EXPECT_FALSE(f.Risultato()) << c.da;
        EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate.")) << c.da;
    }
}

// The selection page: only the fifteen list kinds are offered (a "Z"
// causal never), the account lists open in name order, the supplier's
// pair follows the customer's rule, and Enter on the last document group
// goes back to the processing date.
TEST(Ssmovxnum, CausaliListeEFornitore)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    QStringList tipi;
    for (const Causale_griglia &c : f.Causali()->Righe())
        tipi << c.tipo;
    EXPECT_EQ(tipi.join(QString()), QStringLiteral("CJVFNB"));
    f.CC_F->click();
    EXPECT_EQ(f.Causali()->Causali_selezionate(), QStringLiteral("|  1|  2|  3|  4|  5"));

    Ganci_salvati ganci;
    QStringList aperte;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        aperte << QStringLiteral("clienti %1").arg(t.IndexOrd());
        return 0;
    };
    Ganci_lib().liste.fornitori = [&](Tabella &t) {
        aperte << QStringLiteral("fornitori %1").arg(t.IndexOrd());
        return 0;
    };
    f.activateWindow();
    enterField(f.AE_MMCC, QStringLiteral("40"));
    enterField(f.AE_SSSS, QStringLiteral("9"));
    // The supplier found, then another ledger code: its sub-account and
    // name go.
    enterField(f.AE_MMCC_FOR, QStringLiteral("60"));
    enterField(f.AE_SSSS_FOR, QStringLiteral("2"));
    EXPECT_EQ(f.LB_D_FORNITORE->text(), QStringLiteral("Bianchi spa"));
    enterField(f.AE_MMCC_FOR, QStringLiteral("61"));
    EXPECT_TRUE(f.AE_SSSS_FOR->text().isEmpty());
    EXPECT_TRUE(f.LB_D_FORNITORE->text().isEmpty());
    // A ledger code with no sub-account is looked up: the list opens.
    press(f.AE_SSSS_FOR, Qt::Key_Return);
    pump();
    EXPECT_EQ(aperte, (QStringList{QStringLiteral("clienti 2"), QStringLiteral("fornitori 2")}));
    EXPECT_TRUE(f.AE_MMCC_FOR->text().isEmpty());

    focusOn(f.CC_I);
    press(f.CC_I, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
}

// The form's own words: toolbar captions and hints, lookup hints, the
// causal grid's columns; the deposit walked to after the other reference.
TEST(Ssmovxnum, DidascalieESuggerimenti)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    const struct
    {
        QAbstractButton *b;
        const char *testo, *suggerimento;
    } pulsanti[] = {{f.TB_EXIT, " Uscita", "Uscita"},
                    {f.TB_PULIZIA, " F4 - Pulizia", "F4 - Pulizia video"},
                    {f.TB_CONF, " F10 - Conferma", "F10 - Conferma"},
                    {f.TB_PRINT, " Stampa", "Esegue la stampa"},
                    {f.TB_EXCEL, " Excel", "Esporta i dati in Excel"},
                    {f.TB_SU, " Anno", " Seleziona i Documenti dell'esercizio successivo"},
                    {f.TB_GIU, " Anno", " Seleziona i Documenti dell'esercizio precedente"},
                    {f.TB_RIP, " Anno", " Ripristina l'anno di selezione"},
                    {f.TB_MODIFICA, " Modifica Documento", "Richiama il Documento in modifica"},
                    {f.TB_LAVAGNA, " Esporta in lavagna", "Esporta i dati in lavagna"},
                    {f.BTR_CLIENTE, nullptr, "Ricerca il cliente"},
                    {f.BTR_FORNITORE, nullptr, "Ricerca il fornitore"},
                    {f.BTR_PERSONA, nullptr, "Ricerca il personale"},
                    {f.BTR_COMMESSA, nullptr, "Ricerca la commessa"}};
    for (const auto &p : pulsanti) {
        ASSERT_NE(p.b, nullptr) << p.suggerimento;
        if (p.testo) {
            EXPECT_EQ(p.b->text(), QString::fromUtf8(p.testo));
        }
        EXPECT_EQ(p.b->toolTip(), QString::fromUtf8(p.suggerimento));
    }
    QStringList colonne;
    for (const ui::GridColumn &c : f.Causali()->DBG_CAU->gridModel()->columns())
        if (c.visible)
            colonne << c.caption;
    EXPECT_EQ(colonne, (QStringList{"sel.", "n.", "descrizione"}));
    focusOn(f.AE_FATTURA);
    press(f.AE_FATTURA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.CB_DEPOSITO);
}

TEST(Ssmovxnum, SoloIMovimentiAlLoroForm)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    std::vector<std::pair<Lista_documenti, uint32_t>> consegne;
    Ganci_lib().apri_documento = [&](Lista_documenti t, uint32_t r) {
        consegne.emplace_back(t, r);
        return true;
    };
    ui::DataGrid *g = f.Lista()->griglia;
    g->setCurrentIndex(g->gridModel()->index(1, 0)); // the return (J)
    pump();
    EXPECT_TRUE(f.TB_MODIFICA->isHidden()); // only C, M, S, V rows go to the form
    f.TB_MODIFICA->click();
    EXPECT_TRUE(consegne.empty());
    g->setCurrentIndex(g->gridModel()->index(0, 0)); // the load (C)
    pump();
    EXPECT_FALSE(f.TB_MODIFICA->isHidden());
    f.TB_MODIFICA->click();
    Ganci_lib().apri_documento = nullptr;
    ASSERT_EQ(consegne.size(), 1u);
    EXPECT_EQ(consegne[0].first, Lista_documenti::Movimenti);
    EXPECT_EQ(consegne[0].second, a.carico);
}

// The year buttons name movements where the year choice names documents.
TEST(Ssmovxnum, TheYearButtonsTellAMissingMovementTable)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    ASSERT_TRUE(QFile::remove(QDir(AreaDiLavoro::q(a.area.anni.at(0))).filePath(QStringLiteral("MOVMAG.DBF"))));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_FALSE(f.TB_GIU->isHidden());
    f.TB_GIU->click();
    pump();
    EXPECT_TRUE(a.ultimo().contains(QStringLiteral("tabelle necessarie\nper il controllo dei movimenti del 2024.")))
        << a.ultimo().toStdString();
}

// The printout of a run over movements and documents: the return printed
// negative and the total as the grid sums it.
TEST(Ssmovxnum, StampaDellaLista)
{
    Ambiente_mov a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA MOVIMENTI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("-50,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("70,00")));
}

// The deposit combo filters every branch on its own deposit fields; the
// lines of the listed rows go to a blackboard with a reference row before
// each document's lines, their net amount by the row's kind.
TEST(Ssmovxnum, DepositoELavagna)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    ASSERT_TRUE(f.CB_DEPOSITO->isEnabled());
    ASSERT_EQ(f.CB_DEPOSITO->count(), 33);
    EXPECT_EQ(f.CB_DEPOSITO->itemText(1), QStringLiteral("1 SEDE"));
    EXPECT_EQ(f.CB_DEPOSITO->itemText(2), QStringLiteral("2 NEGOZIO CENTRO"));
    EXPECT_EQ(f.CB_DEPOSITO->itemText(3), QStringLiteral("3"));
    EXPECT_TRUE(ui::layoutFaults(&f).isEmpty()) << ui::layoutFaults(&f).join(u'\n').toStdString();
    f.CC_F->click();
    f.CC_D->click();
    f.CB_DEPOSITO->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Deposit 1: the load (in) and the invoice (out); the DDT leaves 2.
    EXPECT_EQ(a.valori("TIPO_M", true), (QStringList{QStringLiteral("F"), QStringLiteral("M")}));
    EXPECT_EQ(a.valori("DEP_ENTRA", true), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(a.piede("TGEN"), QStringLiteral("222,00"));
    const ui::GridColumn &totale = f.Lista()->Righe().columns().at(size_t(a.colonna("TGEN")));
    EXPECT_EQ(totale.footerColor, QColor(255, 251, 240));
    EXPECT_TRUE(totale.footerBold);

    // The lines of the invoice row: the net amount is IMPXFAT there.
    ui::DataGrid *g = f.Lista()->griglia;
    g->setCurrentIndex(g->gridModel()->index(0, 0));
    f.DBG_LISChangeNode();
    const int netto = f.Dettaglio()->Colonna(QStringLiteral("IMPORTONET"));
    ASSERT_EQ(f.Dettaglio()->Righe().rows().size(), 1u);
    EXPECT_DOUBLE_EQ(f.Dettaglio()->Righe().rows().at(0).values[size_t(netto)].toDouble(), 100);
    const int telaio = f.Dettaglio()->Colonna(QStringLiteral("TELAIO"));
    EXPECT_FALSE(f.Dettaglio()->griglia->columnVisible(telaio));
    // The load's lines, with the frame column and their own net amounts.
    g->setCurrentIndex(g->gridModel()->index(1, 0));
    f.DBG_LISChangeNode();
    EXPECT_TRUE(f.Dettaglio()->griglia->columnVisible(telaio));
    ASSERT_EQ(f.Dettaglio()->Righe().rows().size(), 2u);
    EXPECT_DOUBLE_EQ(f.Dettaglio()->Righe().rows().at(1).values[size_t(netto)].toDouble(), 2);
    // Quantities, prices and discounts without their trailing zero decimals.
    const auto testo = [&](int riga, const char *campo) {
        const int c = f.Dettaglio()->Colonna(QString::fromLatin1(campo));
        return f.Dettaglio()->griglia->model()->index(riga, c).data(Qt::DisplayRole).toString().trimmed();
    };
    const int vite = testo(0, "QTA") == u"10" ? 0 : 1;
    EXPECT_EQ(testo(vite, "QTA"), QStringLiteral("10"));
    EXPECT_EQ(testo(vite, "PREZZO"), QStringLiteral("0,8"));
    EXPECT_EQ(testo(vite, "SCONTO1"), QStringLiteral("10"));
    EXPECT_EQ(testo(1 - vite, "QTA"), QStringLiteral("5"));

    // To board A1 with the references: invoice 1's reference and line, the
    // load's reference (its document number 0: none) and two lines.
    ASSERT_TRUE(f.TB_LAVAGNA->isVisible());
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.SetOrder(1);
        return t.Seek(QStringLiteral("A1").leftJustified(5)) ? int(t.RecNo()) : 0;
    };
    a.servizi.prompts.answers.push_back(6);
    EXPECT_EQ(f.TB_LAVAGNAClick(), 3);
    Ganci_lib().liste.lista = nullptr;
    // The progress bar ran over the two listed rows and is hidden again.
    EXPECT_EQ(f.ProgressBar->maximum(), 2);
    EXPECT_EQ(f.ProgressBar->value(), 2);
    EXPECT_FALSE(f.ProgressBar->isVisible());
    Tabella lavadet;
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    QStringList righe;
    for (lavadet.GoTop(); !lavadet.Eof(); lavadet.Skip(1))
        righe << lavadet.GetTrimString("CODICE") + QLatin1Char('|') + lavadet.GetTrimString("ARTICOLO") +
                     QLatin1Char('|') + lavadet.GetTrimString("DESC") + QLatin1Char('|') +
                     lavadet.GetTrimString("TIPOMOV");
    EXPECT_EQ(righe, (QStringList{QStringLiteral("A1|.3|Rif. n. 1 del 01.03.2025|Z"),
                                  QStringLiteral("A1|BULLONE|Bullone M8|Z"), QStringLiteral("A1|VITE|Vite 4x40|Z"),
                                  QStringLiteral("A1|DADO|Dado M4|Z")}));
}

// "Dettagliata": every printed row with its own lines, read from the lines
// table of its kind (the load's MOVDET lines, the invoice's FATMOV line); a
// line on a frame gets "Telaio : " and the frame under its description; a
// warranty line prints "Garanzia" in an invoice, its amount in a DDT.
TEST(Ssmovxnum, StampaDettagliataConLeRighe)
{
    Ambiente_mov a;
    {
        Tabella movdet, fatmov, bolmov;
        apriTabella(movdet, QStringLiteral("MOVDET"));
        modifica(movdet, 1, {{"TELAIO", QStringLiteral("  ZFA3120000  ")}});
        movdet.Unlock(0);
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        aggiungi(fatmov, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 3, 1)},
                          {"CODCAUSA", 4},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("RUOTA")},
                          {"DESC", QStringLiteral("Ruota anteriore")},
                          {"QTA", 1},
                          {"IMPORTO", 45},
                          {"GARANZIA", QStringLiteral("S")}});
        apriTabella(bolmov, QStringLiteral("BOLMOV"));
        aggiungi(bolmov, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 3, 3)},
                          {"CODCAUSA", 6},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("SELLA")},
                          {"DESC", QStringLiteral("Sella in pelle")},
                          {"QTA", 1},
                          {"IMPORTO", 37.5},
                          {"GARANZIA", QStringLiteral("S")}});
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVXNUM &f = *a.f;
    f.CC_F->click();
    f.CC_D->click();
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // On the screen too: the word by the line's garanzia cell, which a DDT's
    // lines have not.
    QStringList importi;
    ui::DataGrid *g = f.Lista()->griglia;
    for (int r = 0; r < g->gridModel()->rowCount(); ++r) {
        g->setCurrentIndex(g->gridModel()->index(r, 0));
        f.DBG_LISChangeNode();
        const int articolo = f.Dettaglio()->Colonna(QStringLiteral("ARTICOLO"));
        const int importo = f.Dettaglio()->Colonna(QStringLiteral("IMPORTO"));
        for (int i = 0; i < f.Dettaglio()->griglia->model()->rowCount(); ++i) {
            const auto testo = [&](int c) {
                return f.Dettaglio()->griglia->model()->index(i, c).data(Qt::DisplayRole).toString().trimmed();
            };
            if (testo(articolo) == u"RUOTA" || testo(articolo) == u"SELLA")
                importi << testo(articolo) + QLatin1Char(' ') + testo(importo);
        }
    }
    importi.sort();
    EXPECT_EQ(importi, (QStringList{QStringLiteral("RUOTA Garanzia"), QStringLiteral("SELLA 37,50")}));
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Vite 4x40"))) << t.toStdString();
    const qsizetype telaio = t.indexOf(QStringLiteral("Telaio : ZFA3120000"));
    ASSERT_GT(telaio, t.indexOf(QStringLiteral("Vite 4x40")));
    EXPECT_LT(telaio, t.indexOf(QStringLiteral("Dado M4")));
    EXPECT_EQ(t.count(QStringLiteral("Telaio : ")), 1);
    // The invoice's warranty line, the DDT's line with its amount.
    EXPECT_TRUE(t.contains(QStringLiteral("Garanzia")));
    EXPECT_FALSE(t.contains(QStringLiteral("45,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("37,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("Dado M4")));
    EXPECT_TRUE(t.contains(QStringLiteral("Bullone M8")));
    // The invoice's line comes under the invoice, before the load's.
    EXPECT_LT(t.indexOf(QStringLiteral("Bullone M8")), t.indexOf(QStringLiteral("Vite 4x40")));
    // Each row's lines under their own heading.
    EXPECT_EQ(t.count(QStringLiteral("% Sc.L")), int(a.valori("TIPO_M").size()));
    EXPECT_LT(t.indexOf(QStringLiteral("% Sc.L")), t.indexOf(QStringLiteral("Bullone M8")));
}

// "Dettagliata" in the preview: every row's lines under their heading; a
// click on the heading moves its background through the seven colours and
// back to white, the eighth starting again; "Riepilogativa" has no heading.
TEST(Ssmovxnum, LaTestataDelleRigheCambiaColoreAlClic)
{
    Ambiente_mov a;
    TFM_SSMOVXNUM &f = *a.f;
    struct Testata
    {
        int pagina = -1;
        QRectF r;
        int quante = 0;
    };
    std::vector<QColor> visti;
    Testata t;
    const auto vecchio =
        report::Report::setDeviceHook([&](report::Report &r, const report::PageList &p, const QString &) {
            t = Testata();
            for (size_t i = 0; i < p.pages.size(); ++i)
                for (const report::PageItem &it : p.pages[i].items)
                    if (it.name == u"SH_DETTAGLIO" && t.quante++ == 0)
                        t.pagina = int(i), t.r = it.r;
            if (t.pagina < 0)
                return true;
            report::PreviewWindow w(r, report::PageList(p));
            w.resize(1300, 740);
            w.show();
            w.showPage(t.pagina);
            QCoreApplication::processEvents();
            // Inside the heading, right of "Descrizione".
            const QPointF punto = t.r.topLeft() + QPointF(100, t.r.height() / 2);
            visti.push_back(Colore_anteprima(w, t.pagina, punto));
            for (int i = 0; i < 8; ++i) {
                Clic_anteprima(w, t.pagina, punto);
                visti.push_back(Colore_anteprima(w, t.pagina, punto));
            }
            return true;
        });
    f.CB_TIPOLISTA->setCurrentIndex(0);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    EXPECT_EQ(t.quante, 0); // "Riepilogativa"
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    report::Report::setDeviceHook(vecchio);
    EXPECT_EQ(t.quante, int(a.valori("TIPO_M").size())); // a heading under every row
    const std::vector<QColor> attesi = {QColor(0xffffff), QColor(0xc0dcc0), QColor(0xa6caf0),
                                        QColor(0x808080), QColor(0xffff00), QColor(0xff8080),
                                        QColor(0xfffbf0), QColor(0xffffff), QColor(0xc0dcc0)};
    EXPECT_EQ(visti, attesi);
}

// A template printing the customer-or-supplier source: each row shows the
// record its SCELTACF names (the load its supplier, the return and the
// invoices their customer), the retail sale without one nothing.
TEST(Ssmovxnum, LaStampaPosizionaClienteOFornitore)
{
    Ambiente_mov a;
    QTemporaryDir modelli;
    QByteArray layout = TFM_SSMOVXNUM::Layout_interno();
    const QByteArray riga = "<band kind=\"detail\" height=\"10\">\n";
    ASSERT_TRUE(layout.contains(riga));
    layout.replace(riga, riga + "  <field name=\"DB_CONTO\" x=\"0\" y=\"5\" w=\"60\" h=\"4\" "
                                "pipeline=\"PP_CLIENTI\" field=\"RAG_SOC\"/>\n");
    QFile modello(modelli.filePath(QStringLiteral("Movimenti - Lista per numero.RTM")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write(layout);
    modello.close();
    const QString prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    a.f.reset();
    a.apri();
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVXNUM &f = *a.f;
    f.CC_F->click();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.valori("TIPO_M").size(), 5);
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    Sessione_corrente().Area_modelli = prima;
    const QString t = stampe.testi.at(0);
    // The list's own name is upper case; the source's is as stored.
    EXPECT_EQ(t.count(QStringLiteral("Bianchi spa")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("Rossi srl")), 3);
}

// The headings name the deposit the list was filtered on, then the order.
TEST(Ssmovxnum, IntestazioniDellaStampa)
{
    Ambiente_mov a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVXNUM &f = *a.f;
    f.CC_F->click();
    f.CB_DEPOSITO->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Deposito : 1 SEDE +Tipo ordinamento : Numero e Data"))))
        << t.toStdString();
}

// The document branches show their own columns: a DDT its recorded kind
// (this one recorded none: no causal's kind stands in), a receipt no
// payment discount and its exit deposit 1, a cancelled receipt nothing; an
// end number alone starts the range at 1, so a movement numbered below 1
// goes.
TEST(Ssmovxnum, ColonneDeiDocumentiEFineNumero)
{
    Ambiente_mov a;
    {
        Tabella causamag, movmag, ricevute;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        aggiungi(causamag, {{"DESC", QStringLiteral("RICEVUTA FISCALE")},
                            {"TIPO", QStringLiteral("I")},
                            {"CLI_FOR", QStringLiteral("C")}});
        causamag.Unlock(0);
        apriTabella(ricevute, QStringLiteral("RICEVUTE"));
        aggiungi(ricevute, {{"NUMERO", 1},
                            {"DATA", QDate(2025, 3, 4)},
                            {"CODCAUSA", 8},
                            {"TIPO_CAUSA", QStringLiteral("I")},
                            {"MMCC", 40},
                            {"SSSS", 1},
                            {"SCONTOPAG", 3},
                            {"TGEN", 12}});
        aggiungi(ricevute, {{"NUMERO", 2},
                            {"DATA", QDate(2025, 3, 5)},
                            {"CODCAUSA", 8},
                            {"TIPO_CAUSA", QStringLiteral("I")},
                            {"STATO", 1},
                            {"TGEN", 99}});
        ricevute.Unlock(0);
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        aggiungi(movmag, {{"N_REGISTRA", -1},
                          {"DATA_REG", QDate(2025, 3, 9)},
                          {"CAUSALE", 1},
                          {"TIPO", QStringLiteral("C")},
                          {"TGEN", 5}});
        movmag.Unlock(0);
    }
    a.apri();
    TFM_SSMOVXNUM &f = *a.f;
    f.CC_D->click();
    f.CC_I->click();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("TIPO_M", true), (QStringList{QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("I"),
                                                     QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("M")}));
    EXPECT_EQ(a.valori("TIPO", true).at(1), QString());
    EXPECT_EQ(a.valori("TIPO", true).at(2), QStringLiteral("I"));
    const auto &righe = f.Lista()->Righe().rows();
    const auto cella = [&](size_t riga, const char *campo) {
        return righe.at(riga).values[size_t(a.colonna(campo))].toDouble();
    };
    EXPECT_DOUBLE_EQ(cella(2, "SCONTOPAG"), 0);
    EXPECT_DOUBLE_EQ(cella(2, "DEP_ESCE"), 1);
    EXPECT_DOUBLE_EQ(cella(2, "DEP_ENTRA"), 0);
    EXPECT_DOUBLE_EQ(cella(2, "TGEN"), 12);

    f.Azzera_variabili();
    f.CC_D->click();
    f.CC_I->click();
    f.AE_NUMEROFIN->setText(QStringLiteral("2"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("N_REGISTRA", true),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(a.valori("TIPO_M", true),
              (QStringList{QStringLiteral("D"), QStringLiteral("I"), QStringLiteral("M"), QStringLiteral("M")}));
}

// Without a template file the designer opens on the built-in layout; the
// form is cleared when it closes.
TEST(Ssmovxnum, IlDisegnatoreSenzaModelloSulLayoutInterno)
{
    Ambiente_mov a;
    Modelli_prova modelli;
    TFM_SSMOVXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const auto visto = Guarda_disegnatore();
    f.Image4->click();
    pump();
    ASSERT_TRUE(visto->aperto);
    EXPECT_EQ(visto->genitore, &f);
    for (const char *c : {"PP_STAMPA.N_REGISTRA", "PP_MOVDET.ARTICOLO"})
        EXPECT_TRUE(visto->campi.contains(QString::fromLatin1(c))) << c;
    EXPECT_FALSE(f.Risultato());
}
