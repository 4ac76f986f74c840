// The commission statement form on the real widgets: one agent's March by
// hand up to the grid, the payment selection with its checks, the paid
// amount, the consolidation into AGETOT with the agent's PDF, the residual
// carried into April and the payment of an earlier month refused.

#include "reports/agenti/u_ssagepro.h"

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/provvigioni/periodi_provvigioni.h"
#include "lib/provvigioni/posta_provvigioni.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/griglie_prova.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Provvigioni_form : Provvigioni_prova
{
    QTemporaryDir stampe, report;
    QString modelli_prima;
    Provvigioni_form()
    {
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Imposta_oggi(QDate(2025, 4, 2));
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSAGEPRO.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[CONSOLIDA]\r\nATTIVA=1\r\nAREAREPORT=" + report.path() + "\r\n").toUtf8());
        ini.close();
        documento(1, 9, QDate(2025, 2, 20), "F", 610, 500, 30);
        documento(1, 10, QDate(2025, 3, 5), "F", 1220, 1000, 50);
        documento(1, 11, QDate(2025, 3, 10), "N", 244, 200, 10);
        documento(1, 12, QDate(2025, 3, 15), "F", 366, 300, 0);
        periodo(1, 2025, 2, 25);
    }
    ~Provvigioni_form()
    {
        if (FM_SSAGEPRO)
            FM_SSAGEPRO->close();
        pump();
        Imposta_oggi({});
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    TFM_SSAGEPRO *apri()
    {
        ui::openForm(FM_SSAGEPRO);
        pump();
        if (FM_SSAGEPRO)
            showActive(FM_SSAGEPRO);
        return FM_SSAGEPRO;
    }
    QStringList messaggi() const { return servizi.prompts.texts(); }
    static QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(g->objectName() + QLatin1String(campo));
        return g->viewIndex(riga, c).data(Qt::DisplayRole).toString().trimmed();
    }
    // The month chosen as statement, then F10.
    static void calcola(TFM_SSAGEPRO *f, int mese)
    {
        f->CB_PERIODO->setCurrentIndex(mese);
        f->CB_PERIODOChange();
        f->CB_TIPOSTAMPA->setCurrentIndex(1);
        f->CB_TIPOSTAMPAChange();
        press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
        pump();
    }
    // The form shown with March computed as statement; null when the
    // result is not there.
    TFM_SSAGEPRO *marzo()
    {
        TFM_SSAGEPRO *f = apri();
        if (!f)
            return nullptr;
        calcola(f, 3);
        return f->Risultato() ? f : nullptr;
    }
    static void sel(TFM_SSAGEPRO *f)
    {
        ui::WorkGrid *g = f->DBG_AGE;
        g->setFocus();
        g->goToRow(0, g->columnByName(QStringLiteral("DBG_AGESELEZIONA")));
        press(g, Qt::Key_Return);
        pump();
    }
    static void digita(ui::WorkGrid *g, const char *campo, const QString &valore) { digitaRiga(g, 0, campo, valore); }
    static void digitaRiga(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        pump();
        g->setFocus();
        g->goToRow(riga, g->columnByName(g->objectName() + QString::fromLatin1(campo)));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen());
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    }
};

// A command of the form's tool bar is shown (its action, whatever room the
// bar has).
bool comandoVisibile(QToolButton *b)
{
    auto *barra = qobject_cast<QToolBar *>(b->parentWidget());
    if (!barra)
        return b->isVisible();
    for (QAction *a : barra->actions())
        if (barra->widgetForAction(a) == b)
            return a->isVisible();
    return false;
}

// The office's account on the local server's port for the form shown next,
// the session's account given back afterwards.
struct Account_prova
{
    Impostazioni_posta prima = Sessione_corrente().Posta_smtp;
    explicit Account_prova(int porta)
    {
        Impostazioni_posta &a = Sessione_corrente().Posta_smtp;
        a.Server = QStringLiteral("127.0.0.1");
        a.Porta = porta;
        a.Email = QStringLiteral("ufficio@example.com");
        a.Nome = QStringLiteral("Rossi Forniture");
    }
    ~Account_prova() { Sessione_corrente().Posta_smtp = prima; }
};

} // namespace

TEST(FormProvvigioni, MonthPaidInPartConsolidatedAndCarried)
{
    Provvigioni_form p;
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_TRUE(f->CB_PERIODO->isEnabled());
    EXPECT_FALSE(f->CB_MATURATO->isEnabled());
    EXPECT_EQ(f->Agenti->ED_CODICEINI->text(), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(f->Agenti->ED_CODICEFIN->text(), QStringLiteral("VERDI LUCA"));
    // A month blanks and disables the period dates.
    enterField(f->ME_DATAINI, QStringLiteral("01.01.2025"));
    p.calcola(f, 3);
    EXPECT_FALSE(f->ME_DATAINI->isEnabled());
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();

    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    // March: 1.000,00 - 200,00 of goods, 50,00 - 10,00 of commission, the
    // residual 25,00 of February.
    ui::WorkGrid *a = f->DBG_AGE;
    ASSERT_EQ(a->rowCount(), 1);
    EXPECT_EQ(p.cella(a, 0, "NOMINATIVO"), QStringLiteral("BIANCHI MARCO"));
    EXPECT_EQ(p.cella(a, 0, "NDOC"), QStringLiteral("2"));
    EXPECT_EQ(p.cella(a, 0, "TDOC"), QStringLiteral("976,00"));
    EXPECT_EQ(p.cella(a, 0, "TNET"), QStringLiteral("800,00"));
    EXPECT_EQ(p.cella(a, 0, "TPRO"), QStringLiteral("40,00"));
    EXPECT_EQ(p.cella(a, 0, "TPRM"), QStringLiteral("5"));
    EXPECT_EQ(p.cella(a, 0, "TRPR"), QStringLiteral("25,00"));
    EXPECT_EQ(p.cella(a, 0, "TGEN"), QStringLiteral("65,00"));
    EXPECT_EQ(p.cella(a, 0, "TRES"), QStringLiteral("65,00"));
    ui::WorkGrid *l = f->DBG_LIS;
    ASSERT_EQ(l->rowCount(), 2);
    EXPECT_EQ(p.cella(l, 0, "NUMERO"), QStringLiteral("10"));
    EXPECT_EQ(p.cella(l, 0, "TPROV"), QStringLiteral("50,00"));
    EXPECT_EQ(p.cella(l, 0, "RAG_SOC"), QStringLiteral("ROSSI SPA"));
    EXPECT_EQ(p.cella(l, 1, "NUMERO"), QStringLiteral("11"));
    EXPECT_EQ(p.cella(l, 1, "TPROV"), QStringLiteral("-10,00"));
    EXPECT_EQ(p.cella(l, 1, "PERPROV"), QStringLiteral("-5"));
    {
        // The rates and the commission stand trimmed; a credit note's row is
        // $00CAD5FB (red 251, green 213, blue 202), an invoice's is plain.
        auto testo = [l](int riga, const char *campo) {
            return l->viewIndex(riga, l->columnByName(QStringLiteral("DBG_LIS") + QLatin1String(campo)))
                .data(Qt::DisplayRole)
                .toString();
        };
        auto fondo = [l](int riga) {
            return l->viewIndex(riga, l->columnByName(QStringLiteral("DBG_LISRAG_SOC")))
                .data(Qt::BackgroundRole)
                .value<QBrush>()
                .color();
        };
        EXPECT_EQ(testo(0, "PERPROV"), QStringLiteral("5"));
        EXPECT_EQ(testo(1, "PERPROV"), QStringLiteral("-5"));
        EXPECT_EQ(fondo(1), QColor(251, 213, 202));
        EXPECT_NE(fondo(0), QColor(251, 213, 202));
    }
    EXPECT_EQ(f->DBG_MES->rowCount(), 1); // February
    // The agent's pages start at "numero" and at "1. provvigione".
    EXPECT_EQ(l->currentIndex(), l->viewIndex(0, l->columnByName(QStringLiteral("DBG_LISNUMERO"))));
    EXPECT_EQ(f->DBG_MES->currentIndex(),
              f->DBG_MES->viewIndex(0, f->DBG_MES->columnByName(QStringLiteral("DBG_MESTPRO"))));
    // The agents' footers are the run's totals; the documents' the grid's sums.
    auto piede = [](ui::WorkGrid *g, const char *campo) {
        return g->footerText(g->columnByName(g->objectName() + QLatin1String(campo))).trimmed();
    };
    EXPECT_EQ(piede(a, "TPRO"), QStringLiteral("40,00"));
    EXPECT_EQ(piede(a, "TPRM"), QStringLiteral("5"));
    EXPECT_EQ(piede(a, "TRPR"), QStringLiteral("25,00"));
    EXPECT_EQ(piede(a, "TGEN"), QStringLiteral("65,00"));
    EXPECT_EQ(piede(a, "TRES"), QStringLiteral("65,00"));
    EXPECT_EQ(piede(l, "NUMERO"), QStringLiteral("2"));
    EXPECT_EQ(piede(l, "TPROV"), QStringLiteral("40,00"));
    EXPECT_EQ(piede(l, "TNET"), QStringLiteral("800,00"));

    // Selected (February is the month before: no question): the whole due
    // amount is proposed; one cent more is refused; 40,00 is taken.
    p.sel(f);
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("65,00"));
    EXPECT_EQ(f->Agenti_selezionati(), QStringLiteral("0001|"));
    p.digita(a, "TPAG", QStringLiteral("65,01"));
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Impossibile inserire importi superiori al dovuto."));
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("65,00"));
    p.digita(a, "TPAG", QStringLiteral("40"));
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("40,00"));
    // A negative amount is refused; deselected, nothing is paid and the
    // whole due amount is left; selected again, the due amount is proposed.
    p.digita(a, "TPAG", QStringLiteral("-1"));
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativo."));
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("40,00"));
    p.sel(f);
    EXPECT_TRUE(f->Agenti_selezionati().isEmpty());
    EXPECT_EQ(p.cella(a, 0, "TRES"), QStringLiteral("65,00"));
    EXPECT_TRUE(piede(a, "TPAG").isEmpty()); // zero shows blank
    p.sel(f);
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("65,00"));
    EXPECT_EQ(piede(a, "TPAG"), QStringLiteral("65,00"));
    p.digita(a, "TPAG", QStringLiteral("40"));
    EXPECT_EQ(p.cella(a, 0, "TRES"), QStringLiteral("25,00"));
    EXPECT_EQ(piede(a, "TPAG"), QStringLiteral("40,00"));
    EXPECT_EQ(piede(a, "TRES"), QStringLiteral("25,00"));

    // Consolidated: the AGETOT record field by field and the agent's PDF.
    Stampe_pdf pdf(p.stampe.path());
    p.servizi.prompts.answers = {Si};
    f->TB_CONSOLIDAClick();
    EXPECT_TRUE(p.messaggi().contains(QStringLiteral("ATTENZIONE !\n\nOperazione di Pagamento e Consolidamento "
                                                     "terminata.")))
        << p.messaggi().join(u'|').toStdString();
    EXPECT_TRUE(p.messaggi().contains(
        QStringLiteral("ATTENZIONE !\n\nCONSOLIDAMENTO PERIODO : Marzo 2025\n\nN° Agenti selezionati : 1\n\n"
                       "Totale Pagato : 40,00\nTotale Residuo : 25,00\n\nConfermi il Pagamento e relativo "
                       "Consolidamento del Periodo ?")));
    const uint32_t rec = Leggi_periodi_agente(p.agetot, 1, 2025, 3).scelto;
    ASSERT_GT(rec, 0u);
    p.agetot.Go(rec);
    const std::pair<const char *, double> attesi[] = {
        {"AGENTE", 1}, {"ANNO", 2025}, {"MESE", 3}, {"NDOC", 2},    {"TDOC", 976},  {"TNET", 800}, {"TPRO", 40},
        {"TPRM", 5},   {"TPRS", 0},    {"TNES", 0}, {"TPMS", 0},    {"TG_PRO", 40}, {"TG_PME", 5}, {"TRPR", 25},
        {"TGEN", 65},  {"TSCA", 0},    {"TSSP", 0}, {"TG_PRN", 65}, {"TPAG", 40},   {"TRES", 25}};
    for (const auto &[campo, valore] : attesi)
        EXPECT_DOUBLE_EQ(p.agetot.GetDouble(campo), valore) << campo;
    const QString file = QDir(p.report.path()).filePath(QStringLiteral("BIANCHI MARCO - 1 2025 Marzo.pdf"));
    ASSERT_TRUE(QFile::exists(file)) << QDir(p.report.path()).entryList().join(u' ').toStdString();
    QString t = Testo_pdf(file).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENTI - ESTRATTO CONTO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("periodo : marzo 2025"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Agente iniziale"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("1.220,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("-10,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("65,00")));
    // The statements just consolidated are previewed.
    ASSERT_EQ(pdf.testi.size(), 1);
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("1.220,00")));
    EXPECT_TRUE(pdf.testi[0].simplified().contains(QStringLiteral("Agente iniziale : BIANCHI MARCO")))
        << pdf.testi[0].toStdString();
    // The consolidated agent takes no more changes.
    p.sel(f);
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("40,00"));
    // A consolidation with nobody selected forgets the agents consolidated
    // before: their statements are no longer previewed.
    f->TB_CONSOLIDAClick();
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Nessun Agente selezionato."));
    const qsizetype anteprime = pdf.testi.size();
    f->TB_PRINTClick(100);
    for (qsizetype i = anteprime; i < pdf.testi.size(); ++i)
        EXPECT_FALSE(pdf.testi[i].contains(QStringLiteral("1.220,00"))) << pdf.testi[i].toStdString();

    // April carries March's 25,00.
    press(a, Qt::Key_F4);
    p.documento(1, 20, QDate(2025, 4, 3), "F", 122, 100, 4);
    p.calcola(f, 4);
    ASSERT_TRUE(f->Risultato());
    EXPECT_EQ(p.cella(a, 0, "TRPR"), QStringLiteral("25,00"));
    EXPECT_EQ(p.cella(a, 0, "TGEN"), QStringLiteral("29,00"));
    EXPECT_EQ(f->DBG_MES->rowCount(), 2);
    // The page in front prints: February and March of the progressives.
    f->dxPC_DATI->setCurrentWidget(f->DBG_MES);
    ASSERT_EQ(f->Tag_pagina(), 2);
    const qsizetype stampe = pdf.testi.size();
    ASSERT_TRUE(f->TB_PRINTClick(f->Tag_pagina())) << p.messaggi().join(u'|').toStdString();
    ASSERT_EQ(pdf.testi.size(), stampe + 1);
    t = pdf.testi.last().simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENTI - LISTA PROVVIGIONI * PROGRESSIVI *"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("40,00"))) << t.toStdString();
    EXPECT_EQ(f->DBG_MES->rowCount(), 2); // the page is back
    // The selected agents' summary needs one selected.
    f->TB_PRINTClick(5);
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Selezionare almeno un Agente."));

    // February again: March is consolidated after it, the payment is refused.
    press(a, Qt::Key_F4);
    p.calcola(f, 2);
    ASSERT_TRUE(f->Risultato());
    p.sel(f);
    EXPECT_TRUE(p.messaggi().last().contains(QStringLiteral("Periodo successivo elaborato a Marzo 2025")))
        << p.messaggi().last().toStdString();
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QString());
    EXPECT_TRUE(f->Agenti_selezionati().isEmpty());
}

// A statement that cannot be written asks with the writer's error; No ends
// the statements: the agents left stay consolidated, without their file.
TEST(FormProvvigioni, FailedStatementAbandonedEndsTheStatements)
{
    Provvigioni_form p;
    p.documento(2, 13, QDate(2025, 3, 6), "F", 610, 500, 20);
    // A folder where each agent's file would go: the file cannot be written.
    for (const char *nome : {"BIANCHI MARCO - 1 2025 Marzo.pdf", "VERDI LUCA - 2 2025 Marzo.pdf"})
        ASSERT_TRUE(QDir(p.report.path()).mkpath(QString::fromLatin1(nome)));
    TFM_SSAGEPRO *f = p.marzo();
    ASSERT_NE(f, nullptr) << p.messaggi().join(u'|').toStdString();
    ui::WorkGrid *a = f->DBG_AGE;
    ASSERT_EQ(a->rowCount(), 2);
    for (int riga : {0, 1}) {
        a->setFocus();
        a->goToRow(riga, a->columnByName(QStringLiteral("DBG_AGESELEZIONA")));
        press(a, Qt::Key_Return);
        pump();
    }
    ASSERT_EQ(f->Agenti_selezionati(), QStringLiteral("0001|0002|")) << p.messaggi().join(u'|').toStdString();
    Stampe_pdf anteprima(p.stampe.path());
    p.servizi.prompts.answers = {Si, ui::IDNO, ui::IDNO};
    f->TB_CONSOLIDAClick();
    pump();
    QStringList errori;
    for (const QString &m : p.messaggi())
        if (m.startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di generazione Report\n\n")))
            errori << m;
    ASSERT_EQ(errori.size(), 1) << p.messaggi().join(u'|').toStdString();
    // Between the two texts the writer's error, not the bare file name.
    const QString inizio = QStringLiteral("ATTENZIONE !\n\nErrore di generazione Report\n\n"),
                  fine = QStringLiteral("\n\nSi per riprovare - No Abbandona");
    ASSERT_TRUE(errori[0].endsWith(fine)) << errori[0].toStdString();
    const QString errore = errori[0].mid(inizio.size(), errori[0].size() - inizio.size() - fine.size());
    EXPECT_FALSE(errore.trimmed().isEmpty());
    EXPECT_NE(QDir::cleanPath(errore),
              QDir(p.report.path()).filePath(QStringLiteral("BIANCHI MARCO - 1 2025 Marzo.pdf")))
        << errore.toStdString();
    // Both consolidated; neither statement written.
    EXPECT_GT(Leggi_periodi_agente(p.agetot, 1, 2025, 3).scelto, 0u);
    EXPECT_GT(Leggi_periodi_agente(p.agetot, 2, 2025, 3).scelto, 0u);
    Tabella &t = f->Totali_agenti();
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        EXPECT_TRUE(t.GetLogical("PAGATO")) << t.GetInteger("CODICE");
        EXPECT_EQ(t.GetInteger("OKREPORT"), 1) << t.GetInteger("CODICE");
    }
}

// Esc during the check, confirmed, leaves it: no summary question and
// nothing written. The grids are off their tables while it runs and back
// on the first agent when it is left.
TEST(FormProvvigioni, EscLeavesTheCheckOfTheConsolidation)
{
    Provvigioni_form p;
    TFM_SSAGEPRO *f = p.marzo();
    ASSERT_NE(f, nullptr) << p.messaggi().join(u'|').toStdString();
    p.sel(f);
    ASSERT_EQ(f->Agenti_selezionati(), QStringLiteral("0001|"));
    const qsizetype prima = p.servizi.prompts.calls.size();
    p.servizi.prompts.answers = {Si};
    bool staccate = false;
    p.servizi.prompts.onCall = [&](const ui::PromptCall &) {
        staccate = f->DBG_AGE->table() == nullptr && f->DBG_LIS->table() == nullptr;
    };
    QApplication::postEvent(f->DBG_AGE, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    f->TB_CONSOLIDAClick();
    pump();
    ASSERT_EQ(p.servizi.prompts.calls.size(), prima + 1) << p.messaggi().join(u'|').toStdString();
    EXPECT_EQ(p.servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(p.servizi.prompts.calls.back().caption, QStringLiteral(" Verifiche "));
    EXPECT_EQ(Leggi_periodi_agente(p.agetot, 1, 2025, 3).scelto, 0u);
    EXPECT_EQ(f->Agenti_selezionati(), QStringLiteral("0001|"));
    p.servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(staccate);
    ASSERT_NE(f->DBG_AGE->table(), nullptr);
    EXPECT_NE(f->DBG_LIS->table(), nullptr);
    EXPECT_EQ(f->DBG_AGE->currentIndex().row(), 0);
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "NOMINATIVO"), QStringLiteral("BIANCHI MARCO"));
    EXPECT_GT(f->DBG_LIS->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->DBG_AGE);
}

// Without the consolidation option the month and overdue selections stay
// off, the list carries nothing to pay, and the commission list prints the
// documents with the agent's totals.
TEST(FormProvvigioni, CommissionListWithoutConsolidation)
{
    Provvigioni_form p;
    QFile::remove(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSAGEPRO.ini")));
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->CB_PERIODO->isEnabled());
    EXPECT_FALSE(f->CB_SCADUTO->isEnabled());
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31.03.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    EXPECT_EQ(p.cella(f->DBG_AGE, 0, "TPRO"), QStringLiteral("40,00"));
    EXPECT_FALSE(f->dxPC_DATI->isTabVisible(1));
    // At every resize the agents' grid takes half the list page, rounded
    // half-up.
    for (const int altezza : {640, 703}) {
        f->resize(f->width(), altezza);
        pump();
        EXPECT_EQ(f->DBG_AGE->height(), (f->dxTS_LISTA->height() + 1) / 2) << altezza;
    }
    // No mail account: neither the mail button nor the addresses.
    EXPECT_FALSE(comandoVisibile(f->TB_EMAIL_DET));
    EXPECT_TRUE(f->DBG_AGE->isColumnHidden(f->DBG_AGE->columnByName(QStringLiteral("DBG_AGEEMAIL"))));
    // One agent with one price list: nothing to group.
    EXPECT_FALSE(comandoVisibile(f->TB_RAGGRUPPA));
    EXPECT_FALSE(comandoVisibile(f->TB_ESPANDE));
    Stampe_pdf pdf(p.stampe.path());
    ASSERT_TRUE(f->TB_PRINTClick(1));
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENTI - LISTA PROVVIGIONI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("dal 01.03.2025 al 31.03.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.220,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("40,00")));
    // Nobody selected: the selected agents' list refuses.
    EXPECT_FALSE(f->TB_PRINTClick(6));
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Selezionare almeno un Agente."));
    // Esc in the agents' grid is swallowed, F4 clears.
    press(f->DBG_AGE, Qt::Key_F4);
    EXPECT_FALSE(f->Risultato());
}

// The heading labels of the commission list: the working year when neither
// dates nor month are given, the initials without the payment part, and the
// period kept from the last template that shows it; the workbooks are
// proposed under the page's title.
TEST(FormProvvigioni, ListHeadingsAndWorkbookTitles)
{
    Provvigioni_form p;
    QFile::remove(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSAGEPRO.ini")));
    // The summary's own copy has no period label.
    QTemporaryDir modelli;
    const QDir sorgente(QStringLiteral(VORN_SOURCE_DIR "/models"));
    for (const QString &n : sorgente.entryList({QStringLiteral("Agenti - *")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(sorgente.filePath(n), QDir(modelli.path()).filePath(n)));
    {
        QFile in(sorgente.filePath(QStringLiteral("Agenti - provvigioni RIEPILOGO.RTM")));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray testo = in.readAll();
        ASSERT_TRUE(testo.contains("name=\"LBS_PERIODO\""));
        testo.replace("name=\"LBS_PERIODO\"", "name=\"LBS_ALTRO\"");
        QFile out(QDir(modelli.path()).filePath(QStringLiteral("PER_Agenti - provvigioni RIEPILOGO.RTM")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(testo);
    }
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    // The initials are read by the print as they stand.
    f->ED_SIGLA->setText(QStringLiteral("RM"));
    Stampe_pdf pdf(p.stampe.path());
    // A template without the label leaves the period untouched.
    ASSERT_TRUE(f->TB_PRINTClick(0)) << p.messaggi().join(u'|').toStdString();
    EXPECT_EQ(f->Periodo_stampa(), QString());
    ASSERT_TRUE(f->TB_PRINTClick(1));
    EXPECT_EQ(f->Periodo_stampa(), QStringLiteral("Anno 2025 "));
    ASSERT_EQ(pdf.testi.size(), 2);
    const QString t = pdf.testi[1];
    EXPECT_TRUE(t.contains(QStringLiteral("Anno 2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Sigla : RM"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("- Sigla"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Data Pagamento"))) << t.toStdString();
    // The summary printed again keeps the period of the statement.
    ASSERT_TRUE(f->TB_PRINTClick(0));
    EXPECT_EQ(f->Periodo_stampa(), QStringLiteral("Anno 2025 "));

    const struct
    {
        int tag;
        const char *titolo;
    } casi[] = {{0, "Agenti Provvigioni RIEPILOGO"}, {1, "Agenti Provvigioni"}, {2, "Agenti Provvigioni Progressivi"}};
    for (const auto &c : casi) {
        p.servizi.files.answers = {QDir(p.stampe.path()).filePath(QString::number(c.tag))};
        f->TB_EXCELClick(c.tag);
        pump();
        ASSERT_FALSE(p.servizi.files.proposals.isEmpty()) << c.tag;
        EXPECT_TRUE(p.servizi.files.proposals.last().contains(QLatin1String(c.titolo)))
            << c.tag << " " << p.servizi.files.proposals.last().toStdString();
        EXPECT_TRUE(QFileInfo::exists(Ultimo_file_excel())) << c.tag;
    }
}

// The whole detail of a page groups every agent's rows by agent, each page
// in its own view; " Raggruppa" and " Espande" act on the page in front and
// the summary by month is grouped by month.
TEST(FormProvvigioni, WholeDetailGroupedByAgent)
{
    Provvigioni_form p;
    p.documento(2, 13, QDate(2025, 3, 20), "F", 610, 500, 25);
    p.periodo(2, 2025, 2, 10);
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.calcola(f, 3);
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    EXPECT_TRUE(comandoVisibile(f->TB_RAGGRUPPA));
    EXPECT_TRUE(comandoVisibile(f->TB_ESPANDE));
    // Enter past the last column: the next agent's "8. pagato".
    {
        ui::WorkGrid *g = f->DBG_AGE;
        const std::vector<int> colonne = g->visibleColumnsInOrder();
        g->setFocus();
        g->goToRow(0, colonne.back());
        press(g, Qt::Key_Return);
        pump();
        EXPECT_EQ(g->currentIndex().row(), 1);
        EXPECT_EQ(g->currentIndex().column(), g->columnByName(QStringLiteral("DBG_AGETPAG")));
    }
    // The agents' grid with the focus: the focused cell pink, the rest of
    // its row grey, the other rows plain.
    ui::WorkGrid *ag = f->DBG_AGE;
    auto colonna = [ag](const char *campo) {
        return ag->columnByName(QStringLiteral("DBG_AGE") + QLatin1String(campo));
    };
    ag->setFocus();
    ag->goToRow(0, colonna("TPRO"));
    pump();
    auto fondo = [ag](int riga, int c) {
        return ag->viewIndex(riga, c).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(fondo(0, colonna("TPRO")), QColor(0xFF, 0xC4, 0xE1));
    EXPECT_EQ(fondo(0, colonna("TNET")), QColor(0xEA, 0xEA, 0xEA));
    EXPECT_NE(fondo(1, colonna("TNET")), QColor(0xEA, 0xEA, 0xEA));
    ui::WorkGrid *l = f->DBG_LIS, *m = f->DBG_MES;
    auto piede = [](ui::WorkGrid *g, const char *campo) {
        return g->footerText(g->columnByName(g->objectName() + QLatin1String(campo))).trimmed();
    };
    EXPECT_FALSE(l->grouped());
    ASSERT_EQ(l->rowCount(), 2);
    EXPECT_EQ(f->TB_DETTOT->text(), QStringLiteral(" Dettaglio Totale"));
    f->TB_DETTOTClick();
    EXPECT_EQ(f->TB_DETTOT->text(), QStringLiteral(" Dettaglio Singolo"));
    EXPECT_EQ(f->TB_DETTOT->toolTip(), QStringLiteral(" Visualizza il dettaglio Agente"));
    EXPECT_EQ(gruppiGriglia(l), (QStringList{QStringLiteral("agente : BIANCHI MARCO - 1 (2)"),
                                             QStringLiteral("agente : VERDI LUCA - 2 (1)")}));
    // 50,00 - 10,00 + 25,00 over both agents.
    EXPECT_EQ(piede(l, "TPROV"), QStringLiteral("65,00"));
    EXPECT_EQ(p.cella(l, 2, "NUMERO"), QStringLiteral("13"));
    auto *gl = dynamic_cast<ui::GroupModel *>(l->model());
    ASSERT_NE(gl, nullptr);
    f->TB_RAGGRUPPA->click();
    EXPECT_FALSE(l->isExpanded(gl->index(0, 0)));
    EXPECT_FALSE(l->isExpanded(gl->index(1, 0)));
    f->TB_ESPANDE->click();
    EXPECT_TRUE(l->isExpanded(gl->index(1, 0)));
    // The workbook holds what the grid shows: each agent's group row above
    // his documents.
    {
        const QString file = QDir(p.stampe.path()).filePath(QStringLiteral("tutti.xlsx"));
        p.servizi.files.answers = {file};
        f->TB_EXCELClick(1);
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for r in ws.iter_rows(values_only=True):\n"
                                 "    v = [str(x) for x in r if x not in (None, '')]\n"
                                 "    if v: print('|'.join(v))\n"),
                  file});
        ASSERT_TRUE(py.waitForFinished(60000));
        const QStringList righe = QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        auto riga = [&righe](const QString &inizio) {
            for (int i = 0; i < righe.size(); ++i)
                if (righe[i].startsWith(inizio))
                    return i;
            return -1;
        };
        const int bianchi = riga(QStringLiteral("agente : BIANCHI MARCO - 1")),
                  verdi = riga(QStringLiteral("agente : VERDI LUCA - 2"));
        ASSERT_GE(bianchi, 0) << righe.join(u'\n').toStdString();
        ASSERT_GT(verdi, bianchi + 2) << righe.join(u'\n').toStdString();
        EXPECT_TRUE(righe[verdi + 1].contains(QStringLiteral("13"))) << righe[verdi + 1].toStdString();
    }
    // Moving to another agent keeps every row.
    f->DBG_AGE->goToRow(1);
    f->TOTAGEAfterScroll();
    EXPECT_EQ(l->rowCount(), 3);

    // The months keep their own view: the current agent's February.
    f->dxPC_DATI->setCurrentWidget(m);
    EXPECT_EQ(f->TB_DETTOT->text(), QStringLiteral(" Dettaglio Totale"));
    EXPECT_EQ(m->rowCount(), 1);
    f->TB_DETTOTClick();
    EXPECT_EQ(gruppiGriglia(m), (QStringList{QStringLiteral("agente : BIANCHI MARCO - 1 (1)"),
                                             QStringLiteral("agente : VERDI LUCA - 2 (1)")}));
    // Each agent's sums close his rows, under them: the group row carries
    // none (February's residuals 25,00 and 10,00 of the fixture).
    {
        auto *gm = dynamic_cast<ui::GroupModel *>(m->model());
        ASSERT_NE(gm, nullptr);
        const int tres = m->columnByName(QStringLiteral("DBG_MESTRES"));
        ASSERT_GE(tres, 0);
        const std::pair<int, const char *> residui[] = {{0, "25,00"}, {1, "10,00"}};
        for (const auto &[g, atteso] : residui) {
            const QModelIndex gruppo = gm->index(g, 0);
            ASSERT_EQ(gm->rowCount(gruppo), 2);
            EXPECT_TRUE(gm->index(g, tres).data().toString().isEmpty());
            EXPECT_FALSE(gm->isGroupFooter(gm->index(0, tres, gruppo)));
            const QModelIndex chiusura = gm->index(1, tres, gruppo);
            EXPECT_TRUE(gm->isGroupFooter(chiusura));
            EXPECT_EQ(chiusura.data().toString().trimmed(), QString::fromLatin1(atteso));
        }
        EXPECT_EQ(piede(m, "TRES"), QStringLiteral("35,00"));
    }
    // Every agent's February in the one month's group.
    f->dxPC_DATI->setCurrentWidget(f->DBG_RIE);
    EXPECT_FALSE(f->TB_DETTOT->isEnabled());
    EXPECT_EQ(gruppiGriglia(f->DBG_RIE), QStringList{QStringLiteral("mese : 02 - Febbraio (2)")});
    f->TB_RAGGRUPPA->click();
    auto *gr = dynamic_cast<ui::GroupModel *>(f->DBG_RIE->model());
    ASSERT_NE(gr, nullptr);
    EXPECT_FALSE(f->DBG_RIE->isExpanded(gr->index(0, 0)));
    EXPECT_TRUE(l->isExpanded(gl->index(1, 0))); // another page's groups stay

    // Back on the documents, then the single agent again.
    f->dxPC_DATI->setCurrentWidget(l);
    EXPECT_EQ(f->TB_DETTOT->text(), QStringLiteral(" Dettaglio Singolo"));
    f->TB_DETTOTClick();
    EXPECT_FALSE(l->grouped());
    EXPECT_EQ(l->rowCount(), 1);
    EXPECT_EQ(p.cella(l, 0, "NUMERO"), QStringLiteral("13"));
    EXPECT_EQ(f->TB_DETTOT->toolTip(), QStringLiteral(" Visualizza il dettaglio di tutti gli Agenti"));
}

// "Elabora lo scaduto": the customer's item of 500,00 due on 28.02.2025
// is listed on its page and 4,0984 % of it (20,49) held back of the 65,00.
TEST(FormProvvigioni, OverdueItemsOnTheirPage)
{
    Provvigioni_form p;
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSAGEPRO.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("SCADUTO=1\r\n");
    ini.close();
    Tabella scadenze;
    apriTabella(scadenze, QStringLiteral("SCADENZE"));
    aggiungi(scadenze, {{"SOGGETTO", QStringLiteral("C")},
                        {"MMCC", 1},
                        {"SSSS", 7},
                        {"PARTITA", 1},
                        {"NUM_DOC", 5},
                        {"DATA_DOC", QDate(2025, 1, 10)},
                        {"DATA_SCAD", QStringLiteral("28.02.2025")},
                        {"IMPORTO", 500},
                        {"STATUS", QStringLiteral("I")},
                        {"TIPO_SCAD", 2},
                        {"CAUSALE", QStringLiteral("FATTURA N. 5")}});
    p.clienti.Go(1);
    p.clienti.ReplaceDouble("COD_AGE", 1);
    p.clienti.Commit();
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->CB_SCADUTO->isEnabled());
    f->CB_SCADUTO->setCurrentIndex(1);
    p.calcola(f, 3);
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    ui::WorkGrid *a = f->DBG_AGE;
    EXPECT_EQ(p.cella(a, 0, "TSCA"), QStringLiteral("500,00"));
    EXPECT_EQ(p.cella(a, 0, "TSSP"), QStringLiteral("20,49"));
    EXPECT_EQ(p.cella(a, 0, "TG_PRN"), QStringLiteral("44,51"));
    EXPECT_TRUE(f->dxPC_DATI->isTabVisible(3));
    ASSERT_EQ(f->DBG_SCA->rowCount(), 1);
    EXPECT_EQ(p.cella(f->DBG_SCA, 0, "SCADUTO"), QStringLiteral("500,00"));
    EXPECT_EQ(p.cella(f->DBG_SCA, 0, "CAUSALE"), QStringLiteral("FATTURA N. 5"));
    EXPECT_TRUE(f->DBG_SCA->isColumnHidden(f->DBG_SCA->columnByName(QStringLiteral("DBG_SCAGRUPPO"))));
    // Selected for payment, the proposed amount is what is left to pay.
    p.sel(f);
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("44,51"));
    EXPECT_EQ(p.cella(a, 0, "TRES"), QStringLiteral("20,49"));
    // The consolidated statement carries the agent's overdue items after
    // his totals.
    const QString file = QDir(p.stampe.path()).filePath(QStringLiteral("estratto.pdf"));
    ASSERT_TRUE(f->TB_PRINTClick(1, file));
    const QString t = Testo_pdf(file).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("AGENTI - ESTRATTO CONTO"))) << t.toStdString();
    const qsizetype sca = t.indexOf(QStringLiteral("AGENTI - LISTA SCADUTO CLIENTI"));
    ASSERT_GE(sca, 0) << t.toStdString();
    EXPECT_GT(sca, t.indexOf(QStringLiteral("NETTO A PAGARE")));
    const QString sotto = t.mid(sca);
    EXPECT_TRUE(sotto.contains(QStringLiteral("FATTURA N. 5"))) << sotto.toStdString();
    EXPECT_TRUE(sotto.contains(QStringLiteral("28.02.2025")));
    EXPECT_TRUE(sotto.contains(QStringLiteral("Totale scaduto 500,00"))) << sotto.toStdString();
    // The page is scoped again to the agent shown.
    EXPECT_EQ(f->DBG_SCA->rowCount(), 1);
    // Every agent's items: his overdue sum in the footer of his group.
    f->dxPC_DATI->setCurrentWidget(f->DBG_SCA);
    f->TB_DETTOTClick();
    auto *gm = dynamic_cast<ui::GroupModel *>(f->DBG_SCA->model());
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->rowCount(), 1);
    const int scaduto = f->DBG_SCA->columnByName(QStringLiteral("DBG_SCASCADUTO"));
    const QModelIndex gruppo = gm->index(0, 0);
    ASSERT_EQ(gm->rowCount(gruppo), 2);
    EXPECT_TRUE(gm->index(0, scaduto).data().toString().isEmpty());
    EXPECT_TRUE(gm->isGroupFooter(gm->index(1, scaduto, gruppo)));
    EXPECT_EQ(gm->index(1, scaduto, gruppo).data().toString().trimmed(), QStringLiteral("500,00"));
}

// A mail server that cannot be reached: tried four times, named, nothing
// sent and the PDF made for it deleted.
TEST(FormProvvigioni, StatementNotMailedWithoutTheServer)
{
    Provvigioni_form p;
    const int porta = Porta_chiusa();
    ASSERT_GT(porta, 0);
    const Account_prova account(porta);
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.calcola(f, 3);
    ASSERT_TRUE(f->Risultato());
    ASSERT_TRUE(f->TB_EMAIL_DET->isEnabled());
    Stampe_pdf pdf(p.stampe.path());
    p.servizi.prompts.answers = {Si};
    EXPECT_FALSE(f->TB_EMAILClick());
    EXPECT_TRUE(p.messaggi().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nCollegamento ad Internet non disponibile oppure\ndati per il collegamento non "
                       "configurati correttamente.\n\nImpossibile inviare il documento.\n\nINFO\n\n")))
        << p.messaggi().last().toStdString();
    EXPECT_TRUE(QDir(p.report.path()).entryList({QStringLiteral("*_EMAIL_*.PDF")}).isEmpty());
}

// The statement of the current agent to his address through the test
// server: one message, the agent the only recipient (the mail program's
// further address is not the server's), the PDF attached and the
// statement's block of the template shown.
TEST(FormProvvigioni, StatementMailedToTheAgent)
{
    Provvigioni_form p;
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    const Account_prova account(server.porta);
    Sessione_corrente().Posta_smtp.Invia_anche_a = QStringLiteral("archivio@example.com");
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.calcola(f, 3);
    ASSERT_TRUE(f->Risultato());
    ASSERT_TRUE(f->TB_EMAIL_DET->isEnabled());
    Stampe_pdf pdf(p.stampe.path());
    p.servizi.prompts.answers = {Si};
    EXPECT_TRUE(f->TB_EMAILClick()) << p.messaggi().join(u'|').toStdString();
    ASSERT_EQ(server.ricevuti(), 1);
    const QStringList rcpt = server.destinatari(1);
    EXPECT_TRUE(rcpt.contains(QStringLiteral("marco.bianchi@example.com"))) << rcpt.join(u' ').toStdString();
    EXPECT_FALSE(rcpt.contains(QStringLiteral("archivio@example.com")));
    const QByteArray m = server.messaggio(1);
    const QByteArray testata = m.left(m.indexOf("\r\n\r\n"));
    EXPECT_FALSE(m.contains("archivio@example.com")) << testata.toStdString();
    EXPECT_TRUE(testata.contains("marco.bianchi@example.com"));
    EXPECT_TRUE(m.contains("BIANCHI MARCO - 1_EMAIL_ESC_2025_"));
    EXPECT_TRUE(m.contains("Subject: Invio documento"));
    EXPECT_EQ(pdf.testi.size(), 1);
    // The PDF sent stays in the folder.
    EXPECT_EQ(QDir(p.report.path()).entryList({QStringLiteral("*_EMAIL_ESC_*.PDF")}).size(), 1);
    // From the monthly progressives page: February, with that page's block.
    f->dxPC_DATI->setCurrentWidget(f->DBG_MES);
    p.servizi.prompts.answers = {Si};
    EXPECT_TRUE(f->TB_EMAILClick()) << p.messaggi().join(u'|').toStdString();
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_TRUE(server.messaggio(2).contains("BIANCHI MARCO - 1_EMAIL_PRM_2025_"));
    const QStringList prm = QDir(p.report.path()).entryList({QStringLiteral("*_EMAIL_PRM_*.PDF")});
    ASSERT_EQ(prm.size(), 1);
    const QString t = Testo_pdf(QDir(p.report.path()).filePath(prm[0])).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("PROGRESSIVI"))) << t.toStdString();
}

// The list of a period by dates mailed: the letter names the period the
// list printed, not the year.
TEST(FormProvvigioni, StatementMailCarriesThePeriodOfTheList)
{
    Provvigioni_form p;
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    const Account_prova account(server.porta);
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31.03.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    Stampe_pdf pdf(p.stampe.path());
    p.servizi.prompts.answers = {Si};
    ASSERT_TRUE(f->TB_EMAILClick()) << p.messaggi().join(u'|').toStdString();
    ASSERT_EQ(server.ricevuti(), 1);
    const QByteArray m = server.messaggio(1);
    const QByteArray inizio = "text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype a = m.indexOf(inizio);
    ASSERT_GE(a, 0) << m.left(2000).toStdString();
    const qsizetype b = m.indexOf("\r\n--", a + inizio.size());
    const QByteArray html = QByteArray::fromBase64(m.mid(a + inizio.size(), b - a - inizio.size()).replace("\r\n", ""));
    EXPECT_TRUE(html.contains("dal 01.03.2025 al 31.03.2025")) << html.toStdString();
    EXPECT_FALSE(html.contains("Anno 2025"));
}

// The own copy and the further address by the kind of account: the
// server's puts the own copy in Cc and ignores the further address; the
// mail program's (sent here through its server) has both as blind copies;
// with "Tipo invio" 1 the mail is handed to the desktop's mail client and
// the PDF stays.
TEST(FormProvvigioni, StatementMailAddressedByTheKindOfAccount)
{
    struct Caso
    {
        const char *nome;
        QString sessione;
        int tipo_invio;
        QStringList envelope; // besides the agent
        bool copia_in_testata, bozza;
    };
    const Caso casi[] = {
        {"server", QString(), 0, {QStringLiteral("risposte@example.com")}, true, false},
        {"programma",
         QStringLiteral("Ufficio"),
         0,
         {QStringLiteral("risposte@example.com"), QStringLiteral("archivio@example.com")},
         false,
         false},
        {"programma mostra", QStringLiteral("Ufficio"), 1, {}, false, true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Provvigioni_form p;
        Raccolta_smtp server;
        ASSERT_GT(server.porta, 0);
        const Account_prova account(server.porta);
        Impostazioni_posta &a = Sessione_corrente().Posta_smtp;
        a.Invia_anche_a = QStringLiteral("archivio@example.com");
        a.EmailRisposte = QStringLiteral("risposte@example.com");
        a.Sessione = c.sessione;
        a.Tipo_invio = c.tipo_invio;
        TFM_SSAGEPRO *f = p.apri();
        ASSERT_NE(f, nullptr);
        QFile ini(File_mail_agenti());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Mail]\r\nOggetto=Provvigioni\r\nInvio a se stessi=1\r\n");
        ini.close();
        p.calcola(f, 3);
        ASSERT_TRUE(f->Risultato());
        Stampe_pdf pdf(p.stampe.path());
        p.servizi.prompts.answers = {Si};
        EXPECT_TRUE(f->TB_EMAILClick()) << p.messaggi().join(u'|').toStdString();
        if (c.bozza) {
            EXPECT_EQ(server.ricevuti(), 0);
            EXPECT_EQ(p.servizi.desktop.opened,
                      QStringList{QStringLiteral("mail:marco.bianchi@example.com|Provvigioni")});
        } else {
            ASSERT_EQ(server.ricevuti(), 1);
            QStringList rcpt = server.destinatari(1);
            rcpt.sort();
            QStringList attesi = c.envelope;
            attesi << QStringLiteral("marco.bianchi@example.com");
            attesi.sort();
            EXPECT_EQ(rcpt, attesi);
            const QByteArray m = server.messaggio(1);
            const QByteArray testata = m.left(m.indexOf("\r\n\r\n"));
            EXPECT_EQ(testata.contains("risposte@example.com"), c.copia_in_testata) << testata.toStdString();
            EXPECT_FALSE(testata.contains("archivio@example.com"));
        }
        EXPECT_EQ(QDir(p.report.path()).entryList({QStringLiteral("*_EMAIL_ESC_*.PDF")}).size(), 1);
    }
}

// An account of the mail program alone shows the mail buttons; the program
// is not driven here, so nothing is sent and no PDF stays behind.
TEST(FormProvvigioni, MailProgramAccountAloneSendsNothing)
{
    Provvigioni_form p;
    const Account_prova account(0);
    Sessione_corrente().Posta_smtp = {};
    Sessione_corrente().Posta_smtp.Sessione = QStringLiteral("Ufficio");
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.calcola(f, 3);
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    EXPECT_TRUE(comandoVisibile(f->TB_EMAIL_DET));
    EXPECT_TRUE(f->TB_EMAIL_DET->isEnabled());
    EXPECT_FALSE(f->DBG_AGE->isColumnHidden(f->DBG_AGE->columnByName(QStringLiteral("DBG_AGEEMAIL"))));
    Stampe_pdf pdf(p.stampe.path());
    p.servizi.prompts.answers = {Si};
    EXPECT_FALSE(f->TB_EMAILClick());
    EXPECT_EQ(p.messaggi().last(),
              QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\nImpossibile inviare documenti."));
    EXPECT_TRUE(QDir(p.report.path()).entryList({QStringLiteral("*_EMAIL_*.PDF")}).isEmpty());
}

namespace {

// The administrator's first password for the test, the settings given
// back afterwards.
struct Password_prova
{
    Impostazioni_password salvate = Impostazioni_password_correnti();
    Password_prova()
    {
        Impostazioni_password &psw = Impostazioni_password_correnti();
        psw.cartellaProgramma = Sessione_corrente().Cartella_programma.toStdString();
        psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    }
    ~Password_prova() { Impostazioni_password_correnti() = salvate; }
};

// The administrator's password typed into the dialog the next step opens.
void passwordAmministratore()
{
    driveModal({[](QWidget *m) {
        auto *p = child<QLineEdit>(m, "ED_PSW");
        p->setFocus();
        type(p, QStringLiteral("INIZIALE"));
        press(p, Qt::Key_Return);
    }});
}

} // namespace

TEST(FormProvvigioni, CommissionsCorrectedIntoTheInvoicesAndTheStatement)
{
    Provvigioni_form p;
    const Password_prova psw;
    TFM_SSAGEPRO *f = p.marzo();
    ASSERT_NE(f, nullptr) << p.messaggi().join(u'|').toStdString();

    // The whole detail, then a selected agent: refused before any password.
    f->TB_DETTOTClick();
    f->TB_MODPROClick();
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE !\n\nLa modifica dei dati è consentita solo per i "
                                                  "dettagli\ndi singoli Agenti."));
    f->TB_DETTOTClick();
    p.sel(f);
    f->TB_MODPROClick();
    EXPECT_TRUE(p.messaggi().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nLa modifica dei dati è consentita solo per Agenti\nnon selezionati")));
    p.sel(f);
    ASSERT_TRUE(f->Agenti_selezionati().isEmpty());

    passwordAmministratore();
    f->TB_MODPROClick();
    pump();
    showActive(f);
    ASSERT_TRUE(f->dxTS_MODPRO->isVisible());
    EXPECT_FALSE(f->dxTS_LISTA->isVisible());
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    ui::WorkGrid *m = f->DBG_MOD;
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(p.cella(m, 0, "NUMERO"), QStringLiteral("10"));
    EXPECT_EQ(p.cella(m, 1, "TPROV"), QStringLiteral("-10,00"));

    auto digita = [&](int riga, const char *campo, const QString &valore) {
        m->goToRow(riga, 0);
        pump();
        Provvigioni_form::digitaRiga(m, riga, campo, valore);
    };
    // Net goods 1.000,00 of invoice 10; 200,00 of the credit note.
    digita(0, "TPROV", QStringLiteral("1000"));
    EXPECT_EQ(p.messaggi().last(),
              QStringLiteral("ATTENZIONE ! Impossibile inserire una valore maggiore o uguale del Totale Netto."));
    digita(0, "TPROV", QStringLiteral("-1"));
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
    digita(1, "TPROV", QStringLiteral("5"));
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Impossibile inserire una valore maggiore di zero"));
    EXPECT_EQ(p.cella(m, 1, "TPROV"), QStringLiteral("-10,00"));
    // A rate of 4 on 1.000,00 gives 40,00; -12,50 on 200,00 is -6,25 %.
    digita(0, "PERPROV", QStringLiteral("4"));
    EXPECT_EQ(p.cella(m, 0, "TPROV"), QStringLiteral("40,00"));
    digita(1, "TPROV", QStringLiteral("-12,50"));
    EXPECT_EQ(p.cella(m, 1, "PERPROV"), QStringLiteral("-6,25"));

    p.servizi.prompts.answers = {Si};
    f->TB_SALVAClick();
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("Aggiornamento terminato."));
    EXPECT_TRUE(f->dxTS_LISTA->isVisible());
    EXPECT_FALSE(f->dxTS_MODPRO->isVisible());
    // The invoices keep the credit note's commission positive.
    p.fatture.Refresh();
    p.fatture.Go(2);
    EXPECT_DOUBLE_EQ(p.fatture.GetDouble("TPROV"), 40);
    p.fatture.Go(3);
    EXPECT_DOUBLE_EQ(p.fatture.GetDouble("TPROV"), 12.5);
    p.fatture.Go(1);
    EXPECT_DOUBLE_EQ(p.fatture.GetDouble("TPROV"), 30); // February untouched
    // 40,00 - 10,00 became 40,00 - 12,50; with the 25,00 of February.
    ui::WorkGrid *a = f->DBG_AGE;
    EXPECT_EQ(p.cella(a, 0, "TPRO"), QStringLiteral("27,50"));
    EXPECT_EQ(p.cella(a, 0, "TGEN"), QStringLiteral("52,50"));
    EXPECT_EQ(p.cella(a, 0, "TRES"), QStringLiteral("52,50"));
    EXPECT_EQ(p.cella(f->DBG_LIS, 0, "TPROV"), QStringLiteral("40,00"));
    EXPECT_EQ(p.cella(f->DBG_LIS, 1, "TPROV"), QStringLiteral("-12,50"));
    Tabella &det = f->Dettaglio();
    det.GoTop();
    EXPECT_DOUBLE_EQ(det.GetDouble("PROXFT"), 40);
    det.Skip(1);
    EXPECT_DOUBLE_EQ(det.GetDouble("PROXNC"), 12.5);
    EXPECT_DOUBLE_EQ(det.GetDouble("PROXTOT"), -12.5);

    // An invoice renumbered meanwhile is named and left; the other written.
    passwordAmministratore();
    f->TB_MODPROClick();
    pump();
    showActive(f);
    ASSERT_EQ(m->rowCount(), 2);
    digita(0, "TPROV", QStringLiteral("45"));
    digita(1, "TPROV", QStringLiteral("-8"));
    p.fatture.Go(2);
    p.fatture.ReplaceDouble("NUMERO", 110);
    p.fatture.Commit();
    p.servizi.prompts.answers = {Si};
    f->TB_SALVAClick();
    const QStringList t = p.messaggi();
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t[t.size() - 2], QStringLiteral("ATTENZIONE ! Fattura n° 10 del 05.03.2025 non aggiornata."));
    p.fatture.Refresh();
    p.fatture.Go(2);
    EXPECT_DOUBLE_EQ(p.fatture.GetDouble("TPROV"), 40);
    p.fatture.Go(3);
    EXPECT_DOUBLE_EQ(p.fatture.GetDouble("TPROV"), 8);
    EXPECT_EQ(p.cella(a, 0, "TPRO"), QStringLiteral("32,00"));
}

// February deleted from the whole view of the months: AGETOT and both
// month tables lose it, and the page is back to the agent's own months.
TEST(FormProvvigioni, PeriodDeletedFromTheWholeViewOfTheMonths)
{
    Provvigioni_form p;
    const Password_prova psw;
    TFM_SSAGEPRO *f = p.marzo();
    ASSERT_NE(f, nullptr) << p.messaggi().join(u'|').toStdString();
    ui::WorkGrid *m = f->DBG_MES;
    f->dxPC_DATI->setCurrentWidget(m);
    f->TB_DETTOTClick();
    auto *gm = dynamic_cast<ui::GroupModel *>(m->model());
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->rowCount(), 1);
    m->setCurrentIndex(gm->index(0, 1, gm->index(0, 0)));
    ASSERT_GT(m->currentRecNo(), 0u);
    p.servizi.prompts.answers = {Si};
    passwordAmministratore();
    f->TB_ELIMINAClick();
    pump();
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Eliminazione periodo effettuata."))
        << p.messaggi().join(u'|').toStdString();
    EXPECT_EQ(Leggi_periodi_agente(p.agetot, 1, 2025, 2).scelto, 0u);
    EXPECT_EQ(f->Mesi().RecCount(), 0u);
    EXPECT_EQ(f->TB_DETTOT->text(), QStringLiteral(" Dettaglio Totale"));
    EXPECT_TRUE(m->isColumnHidden(m->columnByName(QStringLiteral("DBG_MESNOMINATIVO"))));
    EXPECT_FALSE(m->grouped());
}

// The supplement bands: a row per price list, each accepted cell in
// S_SUPPRO at once, negative values refused, no rows added.
TEST(FormProvvigioni, SupplementBandsEditedCellByCell)
{
    Provvigioni_form p;
    QTemporaryDir agenti;
    const QString area_prima = Sessione_corrente().Area_agenti;
    Sessione_corrente().Area_agenti = agenti.path();
    {
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/SSAGEPRO.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SUPPLEMENTO]\r\nATTIVA=1\r\n");
    }
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    ASSERT_GE(f->DX_DOCUMENTO->indexOf(f->dxTS_SUPPRO), 0);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    f->DX_DOCUMENTO->setCurrentIndex(0);
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_SUPPRO);
    pump();
    ui::WorkGrid *g = f->DBG_PRO;
    ASSERT_EQ(g->rowCount(), 30) << p.messaggi().join(u'|').toStdString();
    EXPECT_EQ(p.cella(g, 0, "NUMERO"), QStringLiteral("1"));
    Provvigioni_form::digitaRiga(g, 0, "NOME", QStringLiteral("Listino base"));
    Provvigioni_form::digitaRiga(g, 0, "FAT_FIN_1", QStringLiteral("10000"));
    Provvigioni_form::digitaRiga(g, 0, "SUPPRO_1", QStringLiteral("1,5"));
    Provvigioni_form::digitaRiga(g, 0, "SUPPRO_2", QStringLiteral("-2"));
    EXPECT_EQ(p.messaggi().last(), QStringLiteral("ATTENZIONE ! Impossibile inserire valori negativi."));
    EXPECT_EQ(p.cella(g, 0, "SUPPRO_1"), QStringLiteral("1,5"));
    EXPECT_EQ(p.cella(g, 0, "FAT_FIN_1"), QStringLiteral("10.000,00"));
    press(g, Qt::Key_Insert);
    press(g, Qt::Key_F10);
    pump();
    EXPECT_EQ(g->rowCount(), 30);
    // Written at once, read back from the table itself.
    Tabella s{QStringLiteral("S_SUPPRO")};
    ASSERT_TRUE(Apri_file_tabella(s, false, QStringLiteral("S_SUPPRO.DBF"), QString(), agenti.path(), true));
    s.GoTop();
    while (!s.Eof() && s.GetInteger("NUMERO") != 1)
        s.Skip(1);
    ASSERT_FALSE(s.Eof());
    EXPECT_EQ(s.GetTrimString("NOME"), QStringLiteral("Listino base"));
    EXPECT_DOUBLE_EQ(s.GetDouble("FAT_FIN_1"), 10000);
    EXPECT_DOUBLE_EQ(s.GetDouble("SUPPRO_1"), 1.5);
    EXPECT_DOUBLE_EQ(s.GetDouble("SUPPRO_2"), 0);
    s.Close();
    // The list of March: the documents grouped by their price list, and by
    // agent first in the whole detail.
    f->Azzera_variabili();
    enterField(f->ME_DATAINI, QStringLiteral("01.03.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31.03.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    EXPECT_EQ(gruppiGriglia(f->DBG_LIS), QStringList{QStringLiteral("listino : 01 - Listino base (2)")});
    f->TB_DETTOTClick();
    EXPECT_EQ(gruppiGriglia(f->DBG_LIS), QStringList{QStringLiteral("agente : BIANCHI MARCO - 1 (1)")});
    f->close();
    pump();
    Sessione_corrente().Area_agenti = area_prima;
}

// The documents show their price list after "T", before "pagamento"; the
// "8. pagato" cell takes only the keys of a decimal amount.
TEST(FormProvvigioni, PriceListShownAndPaidCellTakesDecimalKeys)
{
    Provvigioni_form p;
    TFM_SSAGEPRO *f = p.marzo();
    ASSERT_NE(f, nullptr) << p.messaggi().join(u'|').toStdString();
    {
        ui::WorkGrid *l = f->DBG_LIS;
        const std::vector<int> v = l->visibleColumnsInOrder();
        const auto posto = [&](const char *campo) {
            return std::find(v.begin(), v.end(), l->columnByName(QStringLiteral("DBG_LIS") + QLatin1String(campo))) -
                   v.begin();
        };
        ASSERT_LT(posto("DLISTINO"), std::ssize(v));
        EXPECT_EQ(posto("DLISTINO"), posto("TIPO_CAUSA") + 1);
        EXPECT_EQ(l->columnByName(QStringLiteral("DBG_LISDATAPAG")),
                  l->columnByName(QStringLiteral("DBG_LISDLISTINO")) + 1);
    }
    p.sel(f);
    ui::WorkGrid *a = f->DBG_AGE;
    a->setFocus();
    a->goToRow(0, a->columnByName(QStringLiteral("DBG_AGETPAG")));
    windowKey(a, Qt::Key_Space);
    ASSERT_TRUE(a->editorOpen());
    auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(le, nullptr);
    le->selectAll();
    windowKey(le, Qt::Key_Backspace);
    for (const QChar c : QStringLiteral("4x0a,5/"))
        windowKey(le, c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(le->text(), QStringLiteral("40,5"));
    windowKey(le, Qt::Key_Return);
    pump(5);
    EXPECT_EQ(p.cella(a, 0, "TPAG"), QStringLiteral("40,50"));
}

// Enter from the last field in use goes back to the first one: the
// payment date when it is open, else the document selection, else the
// report kind.
TEST(FormProvvigioni, EnterFromTheLastFieldInUseBackToTheFirst)
{
    Provvigioni_form p;
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    // The agents' range by its captions, then Enter from it through the
    // date of the processing to the month.
    QStringList didascalie;
    for (const QLabel *l : f->dxTS_DATI->findChildren<QLabel *>())
        didascalie << l->text();
    EXPECT_TRUE(didascalie.contains(QStringLiteral("Codice iniziale"))) << didascalie.join(u'|').toStdString();
    EXPECT_TRUE(didascalie.contains(QStringLiteral("Codice finale")));
    EXPECT_FALSE(didascalie.contains(QStringLiteral("Agente iniziale")));
    focusOn(f->Agenti->ED_CODICEINI);
    QList<QWidget *> giro;
    for (int i = 0; i < 4; ++i) {
        press(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        giro << QApplication::focusWidget();
    }
    EXPECT_EQ(giro, (QList<QWidget *>{f->Agenti->ED_CODICEFIN, f->CB_ATTIVI, f->ME_DATAELAB, f->CB_PERIODO}));
    ASSERT_FALSE(f->CB_MATURATO->isEnabled());
    ASSERT_FALSE(f->ME_DATAPAG->isEnabled());
    // Without accrual there is no payment date, nor its caption.
    EXPECT_FALSE(f->ME_DATAPAG->isVisible());
    EXPECT_FALSE(didascalie.isEmpty());
    for (const QLabel *l : f->dxTS_DATI->findChildren<QLabel *>())
        if (l->text() == u"DATA PAGAMENTO") {
            EXPECT_FALSE(l->isVisible());
        }
    // A statement has no report type: its VAT code is the last field.
    f->CB_TIPOSTAMPA->setCurrentIndex(1);
    f->CB_TIPOSTAMPAChange();
    focusOn(f->ED_CODIVA);
    press(f->ED_CODIVA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->Agenti->ED_CODICEINI);
    f->CB_TIPOSTAMPA->setCurrentIndex(0);
    f->CB_TIPOSTAMPAChange();
    focusOn(f->CB_TIPOLISTA);
    press(f->CB_TIPOLISTA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->Agenti->ED_CODICEINI);
    f->CB_MATURATO->setEnabled(true);
    focusOn(f->CB_TIPOLISTA);
    press(f->CB_TIPOLISTA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->CB_MATURATO);
    press(f->CB_MATURATO, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->Agenti->ED_CODICEINI);
}

// The mail button of the documents' page follows the agents' rows: on for
// an agent with a valid address, unchanged by switching to the whole
// detail, off at every change of agent while the whole detail shows, on
// again back on the single agent.
TEST(FormProvvigioni, MailButtonFollowsTheAgentsRow)
{
    Provvigioni_form p;
    const int porta = Porta_chiusa();
    ASSERT_GT(porta, 0);
    const Account_prova account(porta);
    p.documento(2, 13, QDate(2025, 3, 20), "F", 610, 500, 25);
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    p.calcola(f, 3);
    ASSERT_TRUE(f->Risultato()) << p.messaggi().join(u'|').toStdString();
    ui::WorkGrid *g = f->DBG_AGE;
    ASSERT_EQ(g->rowCount(), 2);
    const int colonna = g->columnByName(QStringLiteral("DBG_AGETPRO"));
    g->goToRow(0, colonna);
    pump();
    ASSERT_EQ(p.cella(g, 0, "NOMINATIVO"), QStringLiteral("BIANCHI MARCO"));
    EXPECT_TRUE(f->TB_EMAIL_DET->isEnabled());
    f->TB_DETTOTClick();
    EXPECT_TRUE(f->TB_EMAIL_DET->isEnabled());
    g->goToRow(1, colonna);
    pump();
    EXPECT_FALSE(f->TB_EMAIL_DET->isEnabled());
    g->goToRow(0, colonna);
    pump();
    EXPECT_FALSE(f->TB_EMAIL_DET->isEnabled());
    f->TB_DETTOTClick();
    EXPECT_TRUE(f->TB_EMAIL_DET->isEnabled());
    // VERDI LUCA has no address.
    g->goToRow(1, colonna);
    pump();
    EXPECT_FALSE(f->TB_EMAIL_DET->isEnabled());
}

// The corrections' work table is made and opened with the form, and every
// clearing empties it.
TEST(FormProvvigioni, CorrectionsTableMadeAtShowAndEmptiedByTheClearing)
{
    Provvigioni_form p;
    TFM_SSAGEPRO *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_AGPRMO.DBF"))))
        << QDir(Sessione_corrente().Area_comune_2).entryList().join(u' ').toStdString();
    Tabella &m = f->Correzioni();
    ASSERT_TRUE(m.IsOpen());
    m.AppendBlank();
    m.ReplaceDouble("TPROV", 12.5);
    m.Commit();
    ASSERT_EQ(m.RecCount(), 1u);
    press(f->ME_DATAELAB, Qt::Key_F4);
    pump();
    EXPECT_TRUE(m.IsOpen());
    EXPECT_EQ(m.RecCount(), 0u);
}
