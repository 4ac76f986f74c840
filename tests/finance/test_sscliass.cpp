// The cheques form on the real widgets: the list typed in its fields and
// grouped, the printed list, the collection page marking by click and by
// heading with a typed date, the recording read back from ASSEGNI, a
// cheque changed meanwhile not collected; the form fits the screen.

#include "finance/u_sscliass.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/area_fixture.h"
#include "tests/lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Assegni_form
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QString modelli_prima;
    uint32_t a1 = 0, a2 = 0, a3 = 0;
    Assegni_form()
    {
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella assegni, clienti;
        apriTabella(assegni, QStringLiteral("ASSEGNI"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("ROSSI")}});
        auto assegno = [&](const char *numero, const QDate &scadenza, double importo, int incassato) {
            return aggiungi(assegni, {{"TIPO", QStringLiteral("C")},
                                      {"MMCC", 1},
                                      {"SSSS", 7},
                                      {"NUMERO", QString::fromLatin1(numero)},
                                      {"SCADENZA", scadenza},
                                      {"DATA", QDate(2025, 1, 15)},
                                      {"IMPORTO", importo},
                                      {"INCASSATO", incassato}});
        };
        a1 = assegno("A100", QDate(2025, 2, 10), 150, 0);
        a2 = assegno("B200", QDate(2025, 3, 5), 80.5, 0);
        a3 = assegno("C300", QDate(2025, 3, 20), 60, 1);
    }
    ~Assegni_form()
    {
        if (FM_SSCLIASS)
            FM_SSCLIASS->close();
        pump();
        Sessione_corrente().Area_modelli = modelli_prima;
    }
    TFM_SSCLIASS *apri()
    {
        TFM_SSCLIASS::Imposta_sezione(QStringLiteral("C"));
        ui::openForm(FM_SSCLIASS);
        pump();
        if (FM_SSCLIASS)
            showActive(FM_SSCLIASS);
        return FM_SSCLIASS;
    }
    QString ultimo() const { return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text; }
    std::pair<int, QDate> stato(uint32_t r)
    {
        Tabella t;
        apriTabella(t, QStringLiteral("ASSEGNI"));
        t.Go(r);
        return {t.GetInteger("INCASSATO"), t.GetDate("DATAINC")};
    }
};

} // namespace

TEST(FormAssegni, ListGroupedByMonthPrintAndCollection)
{
    Assegni_form p;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSCLIASS *f = p.apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    f->CB_TIPOLISTA->setCurrentIndex(5);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    EXPECT_EQ(f->Righe_lista(), 3);
    EXPECT_EQ(f->Righe_incasso(), 2);
    auto *m = dynamic_cast<ui::GroupModel *>(f->DBG_ASS->gridModel());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->groupText(m->index(0, 0)), QStringLiteral("periodo : 2025/02 FEBBRAIO"));
    EXPECT_EQ(m->groupText(m->index(1, 0)), QStringLiteral("periodo : 2025/03 MARZO"));
    // The account's codes through "@ZE 9999": no leading zeros, in both grids.
    const auto codici = [](ui::DataGrid *g, const char *nome, const QModelIndex &riga) {
        QStringList r;
        for (const char *c : {"MMCC", "SSSS"}) {
            const int k = g->columnByName(QLatin1String(nome) + QLatin1String(c));
            r << g->gridModel()->index(riga.row(), k, riga.parent()).data(Qt::DisplayRole).toString().trimmed();
        }
        return r;
    };
    const QModelIndex gruppo = m->index(0, 0);
    ASSERT_GT(m->rowCount(gruppo), 0);
    EXPECT_EQ(codici(f->DBG_ASS, "DBG_ASS", m->index(0, 0, gruppo)), (QStringList{"1", "7"}));
    EXPECT_TRUE(f->TB_INCASSO->isVisible());
    ASSERT_EQ(f->findChildren<QToolButton *>(QStringLiteral("TB_PRINT")).size(), 1);
    EXPECT_TRUE(f->findChildren<QToolButton *>(QStringLiteral("TB_LISTA")).isEmpty());
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    for (const char *atteso : {"LISTA ASSEGNI CLIENTI", "per periodo", "2025/03 MARZO", "290,50", "ROSSI"})
        EXPECT_TRUE(stampe.testi.at(0).contains(QString::fromUtf8(atteso))) << atteso;

    f->TB_INCASSOClick();
    pump();
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_INCASSO);
    EXPECT_EQ(f->DBG_INC->currentIndex(), f->DBG_INC->gridModel()->index(0, 0));
    EXPECT_EQ(codici(f->DBG_INC, "DBG_INC", f->DBG_INC->gridModel()->index(0, 0)), (QStringList{"1", "7"}));
    EXPECT_TRUE(f->TB_CONFINC->isVisible());
    EXPECT_FALSE(f->TB_PRINT->isVisible());
    EXPECT_FALSE(f->TB_CONFINCClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nNessun assegno da incassare selezionato."));
    // The heading marks all, then a click unmarks the first.
    p.servizi.prompts.answers = {1};
    f->Segna_tutti();
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 230.50);
    const QModelIndex primo = f->DBG_INC->gridModel()->index(0, 0);
    emit f->DBG_INC->clicked(primo);
    pump();
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 80.50);
    // A date only on a marked row; a wrong one is refused.
    EXPECT_FALSE(f->Data_incasso(0, QStringLiteral("01.04.2025")));
    EXPECT_FALSE(f->Data_incasso(1, QStringLiteral("31.02.2025")));
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Data errata."));
    EXPECT_TRUE(f->DBG_INC->gridModel()->setData(f->DBG_INC->gridModel()->index(1, 1), QStringLiteral("07.04.2025"),
                                                 Qt::EditRole));
    // The question refused: nothing written, back on the first cell.
    f->DBG_INC->setCurrentIndex(f->DBG_INC->gridModel()->index(1, 1));
    p.servizi.prompts.answers = {ui::IDNO};
    EXPECT_FALSE(f->TB_CONFINCClick());
    EXPECT_EQ(p.stato(p.a2).first, 0);
    EXPECT_EQ(f->DBG_INC->currentIndex(), f->DBG_INC->gridModel()->index(0, 0));
    p.servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->TB_CONFINCClick());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Operazione completata"));
    EXPECT_EQ(p.stato(p.a2), (std::pair<int, QDate>{1, QDate(2025, 4, 7)}));
    EXPECT_EQ(p.stato(p.a1).first, 0);
    EXPECT_EQ(f->Righe_incasso(), 1);
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 0);
}

// Only collected cheques: no collection page is offered. The print names
// the dates typed, cheque date first, each part ending in two blanks.
TEST(FormAssegni, AllCollectedOffersNoCollectionAndThePrintNamesTheDates)
{
    Assegni_form p;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSCLIASS *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAFIN, QStringLiteral("31.01.2025"));
    enterField(f->ME_SCADINI, QStringLiteral("01.03.2025"));
    enterField(f->ME_INCFIN, QStringLiteral("31.12.2025"));
    f->CB_INCASSATI->setCurrentIndex(2);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    // C300 alone (collected, no date of collection: an end date alone
    // takes an empty one).
    EXPECT_EQ(f->Righe_lista(), 1);
    EXPECT_EQ(f->Righe_incasso(), 0);
    EXPECT_FALSE(f->TB_INCASSO->isVisible());
    EXPECT_TRUE(f->TB_PRINT->isVisible());
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    // (the PDF text shows one blank for two)
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral(
        "Data assegno dal 01.03.2025 Data registrazione fino al 31.01.2025 Data incasso fino al 31.12.2025")))
        << stampe.testi.at(0).toStdString();
}

TEST(FormAssegni, ChequeChangedByAnotherWorkstationIsNotCollected)
{
    Assegni_form p;
    TFM_SSCLIASS *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    f->TB_INCASSOClick();
    p.servizi.prompts.answers = {1};
    f->Segna_tutti();
    {
        // The cheques form of another workstation changes the amount.
        Tabella t;
        apriTabella(t, QStringLiteral("ASSEGNI"));
        modifica(t, p.a1, {{"IMPORTO", 155}});
        t.Unlock(0);
    }
    p.servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->TB_CONFINCClick());
    EXPECT_TRUE(p.servizi.prompts.texts().join(u'|').contains(QStringLiteral("Assegno n° A100 del 10.02.2025")));
    EXPECT_EQ(p.stato(p.a1).first, 0);
    EXPECT_EQ(p.stato(p.a2).first, 1);
}

// "raggruppa per incassato": _ASSXCF holds the list in its index order and
// _ASSXINC the cheques not collected, each pointing at its rows; a recorded
// collection moves its _ASSXCF row into the "si" group and leaves _ASSXINC.
TEST(FormAssegni, WorkTablesHoldTheListAndTheCollection)
{
    Assegni_form p;
    TFM_SSCLIASS *f = p.apri();
    ASSERT_NE(f, nullptr);
    f->CB_TIPOLISTA->setCurrentIndex(7);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    auto lista = [&] {
        QStringList r;
        Tabella &t = f->Lavoro_lista();
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            r << t.GetTrimString("NUMERO") + u' ' + t.GetTrimString("GRUPPO") + u' ' + t.GetTrimString("INCPAG") +
                     u' ' + QString::number(t.GetInteger("PUNTA")) + u' ' + t.GetTrimString("CLIENTE");
        return r;
    };
    const QString rossi = QStringLiteral(" ROSSI 0001-0007");
    const QString a1 = QString::number(p.a1), a2 = QString::number(p.a2), a3 = QString::number(p.a3);
    EXPECT_EQ(lista(),
              (QStringList{"A100 no no " + a1 + rossi, "B200 no no " + a2 + rossi, "C300 si si " + a3 + rossi}));
    EXPECT_EQ(f->Lavoro_lista().IndexKey(), QStringLiteral("INCPAG+DTOS(SCADENZA)+UPPER(CLIENTE)"));
    Tabella &inc = f->Lavoro_incasso();
    ASSERT_EQ(inc.RecCount(), 2u);
    std::map<QString, std::pair<int, int>> righe; // number: PUNTA, PUNTADET
    for (uint32_t r = 1; r <= inc.RecCount(); ++r) {
        inc.Go(r);
        righe[inc.GetTrimString("NUMERO")] = {inc.GetInteger("PUNTA"), inc.GetInteger("PUNTADET")};
    }
    EXPECT_EQ(righe[QStringLiteral("A100")].first, int(p.a1));
    EXPECT_EQ(righe[QStringLiteral("B200")].first, int(p.a2));
    Tabella &cf = f->Lavoro_lista();
    cf.Go(uint32_t(righe[QStringLiteral("B200")].second));
    EXPECT_EQ(cf.GetTrimString("NUMERO"), QStringLiteral("B200"));

    // B200 marked with its date and recorded.
    f->TB_INCASSOClick();
    pump();
    f->Segna(1);
    inc.Go(2);
    EXPECT_EQ(inc.GetInteger("INCASSATO"), 1);
    ASSERT_TRUE(f->Data_incasso(1, QStringLiteral("09.04.2025")));
    inc.Go(2);
    EXPECT_EQ(inc.GetDate("DATAINC"), QDate(2025, 4, 9));
    p.servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->TB_CONFINCClick());
    EXPECT_EQ(p.stato(p.a2), (std::pair<int, QDate>{1, QDate(2025, 4, 9)}));
    EXPECT_EQ(lista(),
              (QStringList{"A100 no no " + a1 + rossi, "B200 si si " + a2 + rossi, "C300 si si " + a3 + rossi}));
    cf.Go(uint32_t(righe[QStringLiteral("B200")].second));
    EXPECT_EQ(cf.GetDate("DATAINC"), QDate(2025, 4, 9));
    EXPECT_EQ(cf.GetInteger("INCASSATO"), 1);
    ASSERT_EQ(inc.RecCount(), 1u);
    inc.Go(1);
    EXPECT_EQ(inc.GetTrimString("NUMERO"), QStringLiteral("A100"));
    EXPECT_EQ(f->Righe_incasso(), 1);
    auto *m = dynamic_cast<ui::GroupModel *>(f->DBG_ASS->gridModel());
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->groupText(m->index(1, 0)), QStringLiteral("incassato : si"));
    EXPECT_EQ(m->rowCount(m->index(1, 0)), 2);
}

// The collection page by keyboard: Enter on "inc." marks and unmarks, Space
// opens the date's editor, Enter there takes the date and goes to the next
// row's "inc."; a wrong date keeps the editor; the footer of "importo"
// shows the marked total; Esc, F10 and Insert do nothing; Esc during "mark all" stops it.
TEST(FormAssegni, CollectionPageKeysFooterTotalAndEscDuringMarkAll)
{
    Assegni_form p;
    TFM_SSCLIASS *f = p.apri();
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    f->TB_INCASSOClick();
    pump();
    ui::DataGrid *g = f->DBG_INC;
    QAbstractItemModel *m = g->gridModel();
    ASSERT_EQ(m->rowCount(), 2); // A100 150,00 and B200 80,50
    // The footer of "importo" under the grid.
    auto piede = [&] { return g->footerText(4).trimmed(); };
    g->setFocus();
    g->setCurrentIndex(m->index(0, 0));
    press(g, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 150);
    EXPECT_EQ(piede(), QStringLiteral("150,00"));
    EXPECT_TRUE(g->footerVisible());
    EXPECT_EQ(g->currentIndex().row(), 0);
    press(g, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 0);
    press(g, Qt::Key_Return);
    // Space on the date of the marked row: its editor; a wrong date stays.
    g->setCurrentIndex(m->index(0, 1));
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->recordEditing());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("31.02.2025"));
    press(editor, Qt::Key_Return);
    pump();
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Data errata."));
    EXPECT_TRUE(g->recordEditing());
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("07.04.2025"));
    press(editor, Qt::Key_Return);
    pump();
    EXPECT_FALSE(g->recordEditing());
    EXPECT_EQ(g->currentIndex().row(), 1) << g->currentIndex().column();
    EXPECT_EQ(g->currentIndex().column(), 0);
    // The second row marked from its "inc.": the footer follows.
    press(g, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 230.50);
    EXPECT_EQ(piede(), QStringLiteral("230,50"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Totale 230,50"));
    const size_t domande = p.servizi.prompts.calls.size();
    for (int k : {Qt::Key_Escape, Qt::Key_F10, Qt::Key_Insert})
        press(g, k);
    EXPECT_EQ(p.servizi.prompts.calls.size(), domande);
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_INCASSO);
    EXPECT_EQ(f->Righe_incasso(), 2);

    // "Non incassato" from the heading, stopped by Esc at once: nothing
    // changed; then without Esc: every row unmarked.
    QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    p.servizi.prompts.answers = {2, ui::IDYES};
    f->Segna_tutti();
    EXPECT_EQ(p.ultimo(), QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(p.servizi.prompts.calls.back().caption, QStringLiteral(" Incasso Assegni "));
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 230.50);
    p.servizi.prompts.answers = {2};
    f->Segna_tutti();
    EXPECT_DOUBLE_EQ(f->Totale_segnati(), 0);
    EXPECT_EQ(piede(), QString());
    EXPECT_EQ(g->currentIndex(), m->index(0, 0));

    // Marked again by keys, the first with its date, and recorded.
    press(g, Qt::Key_Return);
    g->setCurrentIndex(m->index(0, 1));
    press(g, Qt::Key_Space);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("08.04.2025"));
    press(editor, Qt::Key_Return);
    pump();
    p.servizi.prompts.answers = {ui::IDYES};
    ASSERT_TRUE(f->TB_CONFINCClick());
    EXPECT_EQ(p.stato(p.a1), (std::pair<int, QDate>{1, QDate(2025, 4, 8)}));
    EXPECT_EQ(p.stato(p.a2).first, 0);
}

// The account: a new master code empties the sub code and the name; a found
// account shows its name with both additional lines. Esc while the list is
// built resets the form; the report gets the list type as its tag.
TEST(FormAssegni, AccountExitRulesEscWhileBuildingAndTheListTypeAsTag)
{
    Assegni_form p;
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 2},
                           {"SSSS", 3},
                           {"RAG_SOC", QStringLiteral("VERDI")},
                           {"DE_AGG1", QStringLiteral("MARIO")},
                           {"DE_AGG2", QStringLiteral("SNC")}});
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Modelli_prova modelli;
    ASSERT_TRUE(modelli.copia_con(QStringLiteral("Lista Assegni Clienti e Fornitori.rtm"), QStringLiteral("LBS_COL_7"),
                                  QStringLiteral("'TIPO ' + STR(REPORT.TAG, 1)")));
    TFM_SSCLIASS *f = p.apri();
    ASSERT_NE(f, nullptr);
    enterField(f->AE_MMCC, QStringLiteral("2"));
    enterField(f->AE_SSSS, QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_CONTO->text(), QStringLiteral("VERDI MARIO SNC"));
    enterField(f->AE_MMCC, QStringLiteral("1"));
    EXPECT_EQ(f->AE_SSSS->text(), QString());
    EXPECT_EQ(f->LB_D_CONTO->text(), QString());
    enterField(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->LB_D_CONTO->text().trimmed(), QStringLiteral("ROSSI"));

    // Esc pending when the list is written: asked, and Yes resets the form.
    f->CB_TIPOLISTA->setCurrentIndex(3);
    QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    p.servizi.prompts.answers = {ui::IDYES};
    press(f->AE_SSSS, Qt::Key_F10);
    EXPECT_EQ(p.ultimo(), QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(p.servizi.prompts.calls.back().caption, QStringLiteral(" Assegni "));
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(f->AE_MMCC->text(), QString());
    EXPECT_EQ(f->Lavoro_lista().RecCount(), 0u);

    f->CB_TIPOLISTA->setCurrentIndex(3);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << p.ultimo().toStdString();
    QProgressBar *barra = child<QProgressBar>(f, "ProgressBar");
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->maximum(), 3);
    ASSERT_TRUE(f->TB_PRINTClick());
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("TIPO 3"))) << stampe.testi.at(0).toStdString();
}
