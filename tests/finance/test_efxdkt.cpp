// The bills forms on the real widgets: the generation typed in its fields,
// ticks by click, by the heading and refused on a row in error, the final
// run's file read back byte for byte with its marks, the save abandoned;
// the restore; each form fits the screen.

#include "finance/u_efripr.h"
#include "finance/u_efxdkt.h"
#include "finance/u_efxsca.h"
#include "lib/ganci.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "platform/report/designer.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/oggi_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/effetti/effetti_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Effetti_form : Effetti_prova
{
    QString modelli_prima;
    uint32_t errato = 0;

    Effetti_form()
    {
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        // A customer without ABI: its bill is listed in error.
        aggiungi(a.clienti, {{"MMCC", 3},
                             {"SSSS", 1},
                             {"RAG_SOC", QStringLiteral("NERI")},
                             {"CAB", 2},
                             {"BANCAAPPO", QStringLiteral("B")},
                             {"COD_PARTIV", QStringLiteral("1")}});
        errato = effetto(8, QDate(2025, 3, 2), 1, QDate(2025, 4, 15), 20, 3, 3, 1);
        a.Chiudi();
        lavoro.Close();
        riba.Close();
    }
    ~Effetti_form()
    {
        if (FM_EFXDKT)
            FM_EFXDKT->close();
        if (FM_EFRIPR)
            FM_EFRIPR->close();
        for (QWidget *w : std::initializer_list<QWidget *>{FM_EFXSCA, FM_EFPRES, FM_EFXCLI})
            if (w)
                w->close();
        pump();
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    template <class T> T *apri(T *&slot)
    {
        ui::openForm(slot);
        pump();
        if (slot)
            showActive(slot);
        return slot;
    }
    QString ultimo() const { return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text; }
    int stato_disco(uint32_t r)
    {
        Tabella e;
        apriTabella(e, QStringLiteral("EFFETTI"));
        e.Go(r);
        return e.GetInteger("STATUS");
    }
    // The list page with its three rows, in due-date order.
    TFM_EFXDKT *lista()
    {
        TFM_EFXDKT *f = apri(FM_EFXDKT);
        if (!f)
            return nullptr;
        enterField(f->ME_DATAELA, QStringLiteral("15.03.2025"));
        enterField(f->ED_AZIENDA, QStringLiteral("ab12c"));
        enterField(f->ED_NUM_CC, QStringLiteral("12/34/5"));
        press(f->ED_NUM_CC, Qt::Key_F10);
        pump();
        return f;
    }
    void clic_spunta(TFM_EFXDKT *f, int riga)
    {
        ui::WorkGrid *g = f->DBG_EFF;
        const QModelIndex i = g->model()->index(riga, g->columnByName(QStringLiteral("DBG_EFFSELEZIONA")));
        g->setCurrentIndex(i);
        emit g->clicked(i);
        pump();
    }
};

} // namespace

TEST(FormEffetti, SelectTickAndGenerateTheFinalFile)
{
    Effetti_form p;
    TFM_EFXDKT *f = nullptr;
    {
        // The processing date is the program's today.
        const Oggi_prova oggi(QDate(2025, 4, 15));
        f = p.apri(FM_EFXDKT);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ME_DATAELA->date(), QDate(2025, 4, 15));
    }
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    press(f->ME_DATAELA, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il Conto Corrente."));
    f->close();
    pump();

    f = p.lista();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->LB_D_BANCA->text(), QStringLiteral("BANCA DI PROVA"));
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    EXPECT_TRUE(p.ultimo().startsWith(
        QStringLiteral("ATTENZIONE !\n\nNella lista degli Effetti sono stati riscontrati alcuni errori.")));
    EXPECT_TRUE(f->TB_GENERA->isVisible());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    ui::WorkGrid *g = f->DBG_EFF;
    ASSERT_EQ(g->rowCount(), 3);

    // Nothing ticked yet.
    EXPECT_FALSE(f->TB_GENERAClick());
    EXPECT_EQ(p.ultimo(),
              QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Effetto prima di effettuale la lista."));
    // 31.03 rate 1, 15.04 in error, 30.04 rate 2.
    p.clic_spunta(f, 1);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Effetti con errori."));
    EXPECT_EQ(f->Spuntati(), 0);
    p.clic_spunta(f, 0);
    EXPECT_EQ(f->Spuntati(), 1);
    EXPECT_DOUBLE_EQ(f->Totale_spuntati(), 500.50);
    p.clic_spunta(f, 0);
    EXPECT_EQ(f->Spuntati(), 0);
    // Enter on the tick column ticks too, and again unticks.
    g->setFocus();
    g->goToRow(0, g->columnByName(QStringLiteral("DBG_EFFSELEZIONA")));
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->Spuntati(), 1);
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->Spuntati(), 0);
    // "Seleziona tutti" from the heading leaves the row in error out.
    p.servizi.prompts.answers = {1};
    emit g->header()->sectionClicked(g->columnByName(QStringLiteral("DBG_EFFSELEZIONA")));
    pump();
    EXPECT_EQ(f->Spuntati(), 2);
    EXPECT_DOUBLE_EQ(f->Totale_spuntati(), 1000.50);
    // The footers of the tick and amount columns: count and total of the
    // ticked bills, bold on money green.
    for (const auto &[colonna, testo] : {std::pair{"DBG_EFFSELEZIONA", "2"}, std::pair{"DBG_EFFT_RATA", "1.000,50"}}) {
        const int c = g->columnByName(QString::fromLatin1(colonna));
        EXPECT_EQ(g->footerText(c), QString::fromLatin1(testo)) << colonna;
        EXPECT_EQ(g->footerColor(c), QColor(192, 220, 192)) << colonna;
        EXPECT_TRUE(g->gridModel()->columns()[size_t(c)].footerBold) << colonna;
    }

    f->CB_TIPO->setCurrentIndex(1);
    const QString file = p.file(QStringLiteral("RB 12345"));
    p.servizi.prompts.answers = {ui::IDYES};
    p.servizi.files.answers = {file};
    ASSERT_TRUE(f->TB_GENERAClick()) << p.ultimo().toStdString();
    EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(
        QStringLiteral("BANCA\nBANCA DI PROVA  - AG. 3\nN° Conto Corrente  12/34/5\n\nTotale Effetti selezionati n° "
                       "2\nper un importo pari a € 1.000,50\n\nConfermi ?")));
    EXPECT_EQ(p.ultimo(), QStringLiteral("Fine Generazione."));
    // The support name of the header and the trailer ends with the time of
    // the making (the clock's, eight digits).
    const QByteArray scritto = leggi(file);
    const QByteArray ora = scritto.mid(31, 8);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{8}$")).match(QString::fromLatin1(ora)).hasMatch())
        << ora.constData();
    EXPECT_EQ(scritto, attesa().replace("RB15.03.202514301500", "RB15.03.2025" + ora));
    EXPECT_EQ(p.stato_disco(p.rata1), 1);
    EXPECT_EQ(p.stato_disco(p.rata2), 1);
    EXPECT_EQ(p.stato_disco(p.errato), 0);
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(f->Lavoro().RecCount(), 0u);
}

TEST(FormEffetti, PresentationListPrintsTheTickedBillsWithBankAndKind)
{
    Effetti_form p;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_EFXDKT *f = p.lista();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Risultato());
    p.clic_spunta(f, 2);
    p.servizi.prompts.answers = {2};
    ASSERT_TRUE(f->TB_STAMPAClick()) << p.ultimo().toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString t = stampe.testi.at(0);
    for (const char *atteso : {"DISTINTA PRESENTAZIONE EFFETTI", "per l'Incasso", "BANCA DI PROVA", "12/34/5",
                               "30.04.2025", "500,00", "BIANCHI D'ANGELO GIOVANNI", "15.03.2025"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // Only the ticked bill: the first rate is not printed.
    EXPECT_FALSE(t.contains(QStringLiteral("31.03.2025")));
    EXPECT_TRUE(f->Risultato());
    EXPECT_EQ(f->DBG_EFF->rowCount(), 3);
}

// Without "Effetti presentati" in the models area the form prints its own
// layout, the bank account named on it; the grid has the focus again.
TEST(FormEffetti, PresentationListWithoutTemplatePrintsTheBuiltInLayout)
{
    Effetti_form p;
    QTemporaryDir cartella, vuota;
    Stampe_pdf stampe(cartella.path());
    Sessione_corrente().Area_modelli = vuota.path();
    TFM_EFXDKT *f = p.lista();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Risultato());
    p.clic_spunta(f, 2);
    p.servizi.prompts.answers = {1};
    ASSERT_TRUE(f->TB_STAMPAClick()) << p.ultimo().toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString t = stampe.testi.at(0);
    SCOPED_TRACE(t.toStdString());
    for (const char *atteso : {"Distinta effetti presentati", "15.03.2025", "per lo Sconto", "BANCA DI PROVA",
                               "12/34/5", "30.04.2025", "500,00", "BIANCHI D'ANGELO GIOVANNI", "Totale generale"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_FALSE(t.contains(QStringLiteral("31.03.2025")));
    EXPECT_TRUE(f->DBG_EFF->hasFocus());
    EXPECT_EQ(f->DBG_EFF->currentIndex().column(), 0);
}

TEST(FormEffetti, SaveAbandonedKeepsTheListAndMarksNothing)
{
    Effetti_form p;
    TFM_EFXDKT *f = p.lista();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Risultato());
    p.clic_spunta(f, 2);
    ASSERT_EQ(f->Spuntati(), 1);
    EXPECT_EQ(f->DBG_EFF->footerText(f->DBG_EFF->columnByName(QStringLiteral("DBG_EFFSELEZIONA"))),
              QStringLiteral("1"));
    f->CB_TIPO->setCurrentIndex(1);
    p.servizi.prompts.answers = {ui::IDYES};
    // The run moves the progress bar over the list's three rows.
    int massimo = 0, arrivato = 0;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, [&](int v) {
        massimo = f->ProgressBar->maximum();
        arrivato = std::max(arrivato, v);
    });
    EXPECT_FALSE(f->TB_GENERAClick());
    EXPECT_EQ(massimo, 3);
    EXPECT_EQ(arrivato, 3);
    EXPECT_EQ(f->ProgressBar->value(), 0);
    EXPECT_EQ(
        p.ultimo(),
        QStringLiteral("ATTENZIONE !\n\nSi è deciso di non salvare il file \"RB 12345\"\n\nOperazione interrotta."));
    EXPECT_TRUE(f->Risultato());
    EXPECT_EQ(f->Spuntati(), 1);
    EXPECT_EQ(f->DBG_EFF->rowCount(), 3);
    EXPECT_EQ(p.stato_disco(p.rata2), 0);
    // The lock went with the abandoned run: a second one can take it.
    p.servizi.prompts.answers = {ui::IDNO};
    EXPECT_FALSE(f->TB_GENERAClick());
    Tabella e;
    apriTabella(e, QStringLiteral("EFFETTI"));
    EXPECT_TRUE(e.Flock());
    // F4 clears the form, its progress bar back at 0.
    f->ProgressBar->setValue(2);
    press(f->DBG_EFF, Qt::Key_F4);
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(f->ProgressBar->value(), 0);
}

TEST(FormEffetti, AnAccountNotInTheBanksOpensTheLookup)
{
    Effetti_form p;
    uint32_t incompleto = 0;
    {
        Tabella b;
        apriTabella(b, QStringLiteral("BANCHE"));
        incompleto = aggiungi(
            b, {{"NUM_CC", QStringLiteral("77")}, {"BANCA", QStringLiteral("SENZA AGENZIA")}, {"CABI", 1}, {"CAB", 2}});
    }
    uint32_t scelta = 0;
    QStringList liste;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        liste << l.titolo + QLatin1Char(':') + l.colonne.at(0).didascalia + QLatin1Char('/') +
                     l.colonne.at(1).didascalia;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    TFM_EFXDKT *f = p.apri(FM_EFXDKT);
    ASSERT_NE(f, nullptr);
    // The list abandoned: account, name and choice cleared.
    enterField(f->ED_NUM_CC, QStringLiteral("99"));
    EXPECT_TRUE(f->ED_NUM_CC->text().isEmpty());
    EXPECT_EQ(f->Conto_scelto(), 0u);
    // An account with incomplete data cannot be chosen.
    scelta = incompleto;
    enterField(f->ED_NUM_CC, QStringLiteral("77"));
    EXPECT_EQ(
        p.ultimo(),
        QStringLiteral("ATTENZIONE !\n\nConto Corrente con dati incompleti.\n\nImpossibile selezionare il Conto."));
    EXPECT_TRUE(f->ED_NUM_CC->text().isEmpty());
    scelta = p.banca;
    enterField(f->ED_NUM_CC, QStringLiteral("1"));
    EXPECT_EQ(f->ED_NUM_CC->text(), QStringLiteral("12/34/5"));
    EXPECT_EQ(f->LB_D_BANCA->text(), QStringLiteral("BANCA DI PROVA"));
    EXPECT_EQ(f->Conto_scelto(), p.banca);
    EXPECT_EQ(liste.size(), 3);
    EXPECT_EQ(liste.value(0), QStringLiteral("Banche:N° Conto Corrente/Banca"));
    // Changed by hand afterwards: refused until chosen again.
    f->ED_NUM_CC->setText(QStringLiteral("12/34/6"));
    press(f->ME_DATAELA, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il Conto Corrente in modo corretto."));
    Ganci_lib().liste.lista = nullptr;
}

TEST(FormEffetti, RestoreSetsThePresentedBillsBack)
{
    Effetti_form p;
    {
        Tabella e;
        apriTabella(e, QStringLiteral("EFFETTI"));
        for (uint32_t r : {p.rata1, p.rata2})
            modifica(e, r, {{"STATUS", 1}});
        e.Unlock(0);
    }
    TFM_EFRIPR *f = p.apri(FM_EFRIPR);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    // Only the bills due by 31.03.2025.
    enterField(f->ME_DATASCAFIN, QStringLiteral("31.03.2025"));
    p.servizi.prompts.answers = {ui::IDYES};
    QProgressBar *barra_ripristino = child<QProgressBar>(f, "ProgressBar");
    ASSERT_NE(barra_ripristino, nullptr);
    // The bar has run through the bills when the end is told.
    QString barra, stato;
    // The text the status bar draws: its one text, or its first panel.
    auto mostrato = [f] { return f->SB_INFO->simple() ? f->SB_INFO->simpleText() : f->SB_INFO->panelText(0); };
    p.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("Ripristino terminato"))) {
            barra = QStringLiteral("%1/%2").arg(barra_ripristino->value()).arg(barra_ripristino->maximum());
            stato = mostrato();
        }
    };
    press(f->ME_DATASCAFIN, Qt::Key_F10);
    pump();
    p.servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(
        QStringLiteral("ATTENZIONE !\n\nN° 1 Effetti selezionati per il ripristino.\n\nConfermi ?")));
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Ripristino terminato."));
    EXPECT_EQ(barra, QStringLiteral("1/1"));
    EXPECT_EQ(stato, QStringLiteral(" Ripristino Effetti in corso ..."));
    EXPECT_EQ(barra_ripristino->value(), 0);
    EXPECT_EQ(p.stato_disco(p.rata1), 0);
    EXPECT_EQ(p.stato_disco(p.rata2), 1);
    // Refused question: nothing changes, and the form is cleared all the same.
    enterField(f->AE_NUMEROINI, QStringLiteral("1"));
    p.servizi.prompts.answers = {ui::IDNO};
    press(f->AE_NUMEROINI, Qt::Key_F10);
    EXPECT_EQ(p.stato_disco(p.rata2), 1);
    EXPECT_EQ(f->AE_NUMEROINI->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAINI);
    p.servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATAINI, Qt::Key_F10);
    EXPECT_EQ(p.stato_disco(p.rata2), 0);
    enterField(f->AE_NUMEROINI, QStringLiteral("1"));
    press(f->AE_NUMEROINI, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(),
              QStringLiteral("ATTENZIONE ! Effetti da ripristinare inesistenti con le selezioni impostate."));
    EXPECT_EQ(f->AE_NUMEROINI->text(), QString());
}

// With no range every presented bill is counted; Esc on the first row
// restores nothing and ends without a message; confirmed again, both go
// back to 0.
TEST(FormEffetti, RestoreStoppedOnTheFirstBillChangesNothing)
{
    Effetti_form p;
    {
        Tabella e;
        apriTabella(e, QStringLiteral("EFFETTI"));
        for (uint32_t r : {p.rata1, p.rata2})
            modifica(e, r, {{"STATUS", 1}});
        e.Unlock(0);
    }
    TFM_EFRIPR *f = p.apri(FM_EFRIPR);
    ASSERT_NE(f, nullptr);
    QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    p.servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    press(f->ME_DATAINI, Qt::Key_F10);
    pump();
    const QStringList testi = p.servizi.prompts.texts();
    ASSERT_GE(testi.size(), 2);
    EXPECT_EQ(testi.at(testi.size() - 2),
              QStringLiteral("ATTENZIONE !\n\nN° 2 Effetti selezionati per il ripristino.\n\nConfermi ?"));
    EXPECT_EQ(testi.back(), QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(p.servizi.prompts.calls.back().caption, QStringLiteral(" Ripristino Effetti "));
    EXPECT_EQ(p.stato_disco(p.rata1), 1);
    EXPECT_EQ(p.stato_disco(p.rata2), 1);
    p.servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATAINI, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Ripristino terminato."));
    EXPECT_EQ(p.stato_disco(p.rata1), 0);
    EXPECT_EQ(p.stato_disco(p.rata2), 0);
}

TEST(FormEffetti, DueDateListGroupsByMonthYearFirstAndPrintsTheHeadings)
{
    Effetti_form p;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    {
        Tabella e;
        apriTabella(e, QStringLiteral("EFFETTI"));
        p.a.effetti.Close();
        aggiungi(e, {{"NUMERO", 31},
                     {"DATA", QDate(2023, 1, 5)},
                     {"MMCC_CLI", 1},
                     {"SSSS_CLI", 7},
                     {"N_RATA", 1},
                     {"SCADENZA", QDate(2024, 1, 20)},
                     {"T_RATA", 70.25},
                     {"TIPOEFFE", 3}});
        aggiungi(e, {{"NUMERO", 30},
                     {"DATA", QDate(2023, 1, 5)},
                     {"MMCC_CLI", 1},
                     {"SSSS_CLI", 7},
                     {"N_RATA", 1},
                     {"SCADENZA", QDate(2023, 3, 20)},
                     {"T_RATA", 30},
                     {"TIPOEFFE", 3},
                     {"STATUS", 1}});
    }
    auto *f = p.apri(FM_EFXSCA);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    enterField(f->ME_DATASCAFIN, QStringLiteral("31.12.2025"));
    press(f->ME_DATASCAFIN, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    EXPECT_EQ(f->Righe(), 5);
    auto *m = dynamic_cast<ui::GroupModel *>(f->DBG_EFF->gridModel());
    ASSERT_NE(m, nullptr);
    const int importo = f->DBG_EFF->columnByName(QStringLiteral("DBG_EFFT_RATA"));
    QStringList gruppi;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex g = m->index(r, 0);
        gruppi << m->groupText(g) + QLatin1Char('=') + QString::number(m->groupSummary(g, importo).toDouble(), 'f', 2);
    }
    // 20.03.2023, 20.01.2024, 31.03 + 15.04 + 30.04.2025.
    EXPECT_EQ(gruppi, (QStringList{"Periodo : 2023 - 03  Marzo=30.00", "Periodo : 2024 - 01  Gennaio=70.25",
                                   "Periodo : 2025 - 03  Marzo=500.50", "Periodo : 2025 - 04  Aprile=520.00"}));
    EXPECT_DOUBLE_EQ(m->footerValue(importo).toDouble(), 1120.75);
    // The print button by the name the form gives it.
    const auto stampa = f->findChildren<QToolButton *>(QStringLiteral("TB_STAMPA"));
    ASSERT_EQ(stampa.size(), 1);
    EXPECT_EQ(stampa.at(0), f->TB_STAMPA);
    EXPECT_TRUE(f->findChildren<QToolButton *>(QStringLiteral("TB_PRINT")).isEmpty());
    ASSERT_TRUE(f->TB_STAMPAClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString t = stampe.testi.at(0);
    // (the PDF text shows one blank for two)
    for (const char *atteso : {"Scadenze fino al 31.12.2025", "2023 - 03 Marzo", "2024 - 01 Gennaio", "Totale periodo",
                               "520,00", "Totale generale", "1.120,75"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("2023 - 03 Marzo")), t.indexOf(QStringLiteral("2024 - 01 Gennaio")));
    EXPECT_LT(t.indexOf(QStringLiteral("2024 - 01 Gennaio")), t.indexOf(QStringLiteral("2025 - 03 Marzo")));
    // No bill in the ranges.
    press(f->DBG_EFF, Qt::Key_F4);
    enterField(f->AE_NUMEROINI, QStringLiteral("900"));
    press(f->AE_NUMEROINI, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    EXPECT_FALSE(f->Risultato());
}

// With no template in the models area the list prints the layout of its
// own, period by period with the sums; the designer does not open.
TEST(FormEffetti, DueDateListWithoutTemplatePrintsItsOwnLayout)
{
    Effetti_form p;
    QTemporaryDir cartella, vuota;
    Stampe_pdf stampe(cartella.path());
    Sessione_corrente().Area_modelli = vuota.path();
    auto *f = p.apri(FM_EFXSCA);
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATASCAFIN, QStringLiteral("31.12.2025"));
    press(f->ME_DATASCAFIN, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ASSERT_TRUE(f->TB_STAMPAClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString t = stampe.testi.at(0);
    SCOPED_TRACE(t.toStdString());
    // March 500,50 and April 520,00; 1.020,50 in all.
    for (const char *atteso : {"Scadenze fino al 31.12.2025", "2025 - 03 Marzo", "2025 - 04 Aprile", "Totale periodo",
                               "500,50", "520,00", "Totale generale", "1.020,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_LT(t.indexOf(QStringLiteral("500,50")), t.indexOf(QStringLiteral("2025 - 04 Aprile")));
    EXPECT_FALSE(f->JvImageSquareClick());
    EXPECT_TRUE(f->Risultato());
}

// Without templates in the models area the list by customer and the
// presented bills print the layouts of their own: by customer one group per
// customer with its sum and the sum of all; the presented bills with the
// date, the kind and the first account when none is chosen.
TEST(FormEffetti, ByCustomerAndPresentedWithoutTemplatePrintTheirOwnLayouts)
{
    Effetti_form p;
    QTemporaryDir cartella, vuota;
    Stampe_pdf stampe(cartella.path());
    Sessione_corrente().Area_modelli = vuota.path();
    auto *f = p.apri(FM_EFXCLI);
    ASSERT_NE(f, nullptr);
    press(f->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ASSERT_TRUE(f->TB_STAMPATOTClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    {
        const QString t = stampe.testi.at(0);
        SCOPED_TRACE(t.toStdString());
        // 500,50 + 500,00 for the first customer, 20,00 for the second.
        for (const char *atteso : {"BIANCHI D'ANGELO GIOVANNI 1/7", "NERI 3/1", "Totale Cliente", "1.000,50", "20,00",
                                   "Totale generale", "1.020,50"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso;
        EXPECT_LT(t.indexOf(QStringLiteral("1.000,50")), t.indexOf(QStringLiteral("NERI 3/1")));
    }
    // The customer shown alone.
    press(f->DBG_EFF, Qt::Key_F6);
    const auto distinta = f->findChildren<QToolButton *>(QStringLiteral("TB_STAMPA"));
    ASSERT_EQ(distinta.size(), 1);
    EXPECT_TRUE(distinta.at(0)->isVisible());
    EXPECT_EQ(distinta.at(0)->text(), QStringLiteral(" Stampa distinta"));
    distinta.at(0)->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 2);
    EXPECT_TRUE(stampe.testi.at(1).contains(QStringLiteral("NERI 3/1")));
    EXPECT_FALSE(stampe.testi.at(1).contains(QStringLiteral("BIANCHI")));
    EXPECT_FALSE(f->JvImageSquareClick());
    f->close();
    pump();

    auto *g = p.apri(FM_EFPRES);
    ASSERT_NE(g, nullptr);
    enterField(g->ME_DATAELAB, QStringLiteral("01.04.2025"));
    g->CB_TIPO->setCurrentIndex(1);
    enterField(g->AE_NUMEROFIN, QStringLiteral("5"));
    press(g->AE_NUMEROFIN, Qt::Key_F10);
    ASSERT_TRUE(g->Risultato()) << p.ultimo().toStdString();
    ASSERT_TRUE(g->TB_STAMPAClick()) << p.ultimo().toStdString();
    ASSERT_EQ(stampe.testi.size(), 3);
    const QString t = stampe.testi.at(2);
    SCOPED_TRACE(t.toStdString());
    for (const char *atteso : {"01.04.2025", "per l'Incasso", "BANCA DI PROVA", "12/34/5", "31.03.2025", "30.04.2025",
                               "Totale generale", "1.000,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso;
}

TEST(FormEffetti, PresentedBillsListNamesTheFirstAccountWhenNoneIsChosen)
{
    Effetti_form p;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    auto *f = p.apri(FM_EFPRES);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_EQ(rowCaption(*f, f->ME_DATAELAB), QStringLiteral("Data Elaborazione"));
    EXPECT_EQ(f->ME_DATAELAB->date(), QDate::currentDate());
    enterField(f->ME_DATAELAB, QStringLiteral("01.04.2025"));
    f->CB_TIPO->setCurrentIndex(1);
    enterField(f->AE_NUMEROFIN, QStringLiteral("5"));
    press(f->AE_NUMEROFIN, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    EXPECT_EQ(f->Righe(), 2);
    ASSERT_TRUE(f->TB_STAMPAClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString t = stampe.testi.at(0);
    for (const char *atteso : {"per l'Incasso", "BANCA DI PROVA", "01.04.2025", "31.03.2025", "30.04.2025", "1.000,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // An account typed in lower case is the same account.
    press(f->DBG_EFF, Qt::Key_F4);
    enterField(f->ED_NUM_CC, QStringLiteral("12/34/5"));
    EXPECT_EQ(f->Conto_scelto(), p.banca);
    f->ED_NUM_CC->setText(QStringLiteral("X"));
    press(f->AE_NUMEROFIN, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il Conto in modo corretto."));
}

// The report gets the kind of presentation as its tag and the chosen
// account's record as the bank's tag; Enter from the last field goes back
// to the first date of the ranges.
TEST(FormEffetti, PresentedBillsHandTheKindAndTheAccountAsTags)
{
    Effetti_form p;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Modelli_prova modelli;
    ASSERT_TRUE(modelli.copia_con(QStringLiteral("Effetti presentati.rtm"), QStringLiteral("LBS_TITOLO"),
                                  QStringLiteral("'TAG ' + STR(REPORT.TAG, 1) + '/' + LTRIM(STR(PP_BANCA.TAG, 5))")));
    auto *f = p.apri(FM_EFPRES);
    ASSERT_NE(f, nullptr);
    focusOn(f->CB_TIPO);
    press(f->CB_TIPO, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAINI);
    struct Caso
    {
        int tipo;
        const char *conto;
        QString atteso;
    };
    const Caso casi[] = {{0, "", QStringLiteral("TAG 0/0")}, {1, "12/34/5", QStringLiteral("TAG 1/%1").arg(p.banca)}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        press(f->DBG_EFF, Qt::Key_F4);
        if (*c.conto)
            enterField(f->ED_NUM_CC, QString::fromLatin1(c.conto));
        f->CB_TIPO->setCurrentIndex(c.tipo);
        press(f->CB_TIPO, Qt::Key_F10);
        ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
        const qsizetype prima = stampe.testi.size();
        ASSERT_TRUE(f->TB_STAMPAClick()) << p.ultimo().toStdString();
        ASSERT_EQ(stampe.testi.size(), prima + 1);
        EXPECT_TRUE(stampe.testi.back().contains(c.atteso)) << stampe.testi.back().toStdString();
    }
}

TEST(FormEffetti, ByCustomerStepsThroughTheCustomersAndSelectsAnApostropheName)
{
    Effetti_form p;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    auto *f = p.apri(FM_EFXCLI);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    // Right after opening the range is every customer, first to last.
    EXPECT_EQ(f->AE_DAMMCC->text(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_DASSSS->text(), QStringLiteral("7"));
    EXPECT_EQ(f->AE_AMMCC->text(), QStringLiteral("3"));
    press(f->CB_TIPOORD, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    ASSERT_EQ(f->Clienti(), 2);
    EXPECT_EQ(f->Cliente_corrente(), QStringLiteral("BIANCHI D'ANGELO GIOVANNI 1/7"));
    EXPECT_EQ(f->LB_D_CLIENTE->text(),
              QStringLiteral("0001 / 0007  BIANCHI D'ANGELO GIOVANNI RICAMBI AUTO\nvia verdi 22 10100 torino to"));
    EXPECT_EQ(f->Righe(), 2);
    // The instalment and the document only, in two bands.
    QStringList colonne;
    for (int c = 0; c < f->DBG_EFF->gridModel()->columnCount(); ++c)
        if (f->DBG_EFF->columnVisible(c))
            colonne << f->DBG_EFF->gridModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(colonne, (QStringList{"Data", "N° Rata", "Importo Rata", "Numero", "Data", "Totale"}));
    EXPECT_EQ(f->DBG_EFF->bands().size(), 2u);
    // F6 on the last shows the first, F5 on the first the last.
    press(f->DBG_EFF, Qt::Key_F6);
    EXPECT_EQ(f->Cliente_corrente(), QStringLiteral("NERI 3/1"));
    EXPECT_EQ(f->Righe(), 1);
    press(f->DBG_EFF, Qt::Key_F6);
    EXPECT_EQ(f->Cliente_corrente(), QStringLiteral("BIANCHI D'ANGELO GIOVANNI 1/7"));
    press(f->DBG_EFF, Qt::Key_F5);
    EXPECT_EQ(f->Cliente_corrente(), QStringLiteral("NERI 3/1"));
    ASSERT_TRUE(f->TB_STAMPATOTClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    for (const char *atteso :
         {"BIANCHI D'ANGELO GIOVANNI 1/7", "NERI 3/1", "Totale Cliente", "1.000,50", "Totale generale", "1.020,50"})
        EXPECT_TRUE(stampe.testi.at(0).contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_EQ(f->Cliente_corrente(), QStringLiteral("NERI 3/1"));

    // By name: the range from the name with an apostrophe to itself.
    press(f->DBG_EFF, Qt::Key_F4);
    f->CB_TIPOORD->setCurrentIndex(1);
    EXPECT_EQ(f->ED_DACLIENTE->text(), QStringLiteral("BIANCHI D'ANGELO GIOVANNI"));
    EXPECT_EQ(f->ED_ACLIENTE->text(), QStringLiteral("NERI"));
    enterField(f->ED_ACLIENTE, QStringLiteral("bianchi d'angelo giovanni"));
    EXPECT_EQ(f->ED_ACLIENTE->text(), QStringLiteral("BIANCHI D'ANGELO GIOVANNI"));
    press(f->ED_ACLIENTE, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    EXPECT_EQ(f->Clienti(), 1);
    EXPECT_EQ(f->Righe(), 2);

    // By code: a start customer typed becomes the end customer too.
    press(f->DBG_EFF, Qt::Key_F4);
    f->CB_TIPOORD->setCurrentIndex(0);
    enterField(f->AE_DAMMCC, QStringLiteral("3"));
    EXPECT_EQ(f->AE_DASSSS->text(), QString());
    enterField(f->AE_DASSSS, QStringLiteral("1"));
    EXPECT_EQ(f->ED_DACLIENTE->text(), QStringLiteral("NERI"));
    EXPECT_EQ(f->AE_AMMCC->text(), QStringLiteral("3"));
    EXPECT_EQ(f->AE_ASSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(f->ED_ACLIENTE->text(), QStringLiteral("NERI"));
    press(f->AE_ASSSS, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    EXPECT_EQ(f->Clienti(), 1);
    EXPECT_EQ(f->Cliente_corrente(), QStringLiteral("NERI 3/1"));
}

// A start name that is not a customer's opens the accounts list on the
// text typed, not on the customer remembered before.
TEST(FormEffetti, ByCustomerLookupStartsFromTheTypedName)
{
    Effetti_form p;
    uint32_t neri = 0;
    {
        Tabella c;
        apriTabella(c, QStringLiteral("CLIENTI"));
        for (uint32_t r = 1; r <= c.RecCount(); ++r) {
            c.Go(r);
            if (c.GetTrimString("RAG_SOC") == u"NERI")
                neri = r;
        }
    }
    ASSERT_GT(neri, 0u);
    auto *f = p.apri(FM_EFXCLI);
    ASSERT_NE(f, nullptr);
    f->CB_TIPOORD->setCurrentIndex(1);
    ASSERT_EQ(f->ED_DACLIENTE->text(), QStringLiteral("BIANCHI D'ANGELO GIOVANNI"));
    uint32_t iniziale = 0;
    int aperture = 0;
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &l) {
        ++aperture;
        iniziale = l.record_iniziale;
        return 0;
    };
    enterField(f->ED_DACLIENTE, QStringLiteral("ne"));
    Ganci_lib().lista_codici_contabili = nullptr;
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(iniziale, neri);
    // Closed without a choice: the list gives back no customer, and that is
    // the start and the end (the end was NERI).
    EXPECT_EQ(f->ED_DACLIENTE->text(), QString());
    EXPECT_EQ(f->ED_ACLIENTE->text(), QString());
    EXPECT_EQ(f->AE_AMMCC->text(), QString());
}

// The image of each bills form opens the designer on its template with the
// company record and the rows' fields (the presented bills' also the bank
// account); the form is cleared after it.
TEST(FormEffetti, TheImagesOpenTheDesignerAndClearTheForm)
{
    Effetti_form p;
    QStringList campi;
    auto chiudi_designer = [&campi] {
        driveModal({[&campi](QWidget *m) {
            if (auto *d = dynamic_cast<report::DesignerWindow *>(m))
                campi = d->model().fieldList();
            m->close();
        }});
    };
    TFM_EFXDKT *g = p.lista();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->Risultato());
    chiudi_designer();
    ASSERT_TRUE(g->JvImageSquare13Click());
    EXPECT_FALSE(g->Risultato());
    // The presentation list: the work table's fields, not the list's alone.
    for (const char *c : {"PP_DITTA.DI_RAGIONE", "PP_BANCA.NUM_CC", "PP_STAMPA.T_RATA", "PP_STAMPA.IBAN",
                          "PP_STAMPA.COD_PARTIV", "PP_STAMPA.DE_AGG1", "PP_STAMPA.NOTE"})
        EXPECT_TRUE(campi.contains(QString::fromLatin1(c))) << c;
    g->close();
    pump();

    struct Caso
    {
        Form_lista_effetti *f;
        bool banca;
    };
    const Caso casi[] = {{p.apri(FM_EFXSCA), false}, {p.apri(FM_EFXCLI), false}, {p.apri(FM_EFPRES), true}};
    for (const Caso &c : casi) {
        ASSERT_NE(c.f, nullptr);
        SCOPED_TRACE(c.f->windowTitle().toStdString());
        ASSERT_NE(c.f->JvImageSquare, nullptr);
        campi.clear();
        chiudi_designer();
        ASSERT_TRUE(c.f->JvImageSquareClick());
        EXPECT_TRUE(campi.contains(QStringLiteral("PP_DITTA.DI_RAGIONE")));
        EXPECT_TRUE(campi.contains(QStringLiteral("PP_STAMPA.T_RATA")));
        // The lists hand the report every field of their rows, not the grid's alone.
        if (!c.banca) {
            for (const char *f :
                 {"PP_STAMPA.IBAN", "PP_STAMPA.SWIFT", "PP_STAMPA.STATUS", "PP_STAMPA.CAUSAM", "PP_STAMPA.DE_AGG2"}) {
                EXPECT_TRUE(campi.contains(QString::fromLatin1(f))) << f;
            }
        }
        if (c.banca) {
            EXPECT_TRUE(campi.contains(QStringLiteral("PP_BANCA.NUM_CC")));
        }
        EXPECT_FALSE(c.f->Risultato());
    }
}
