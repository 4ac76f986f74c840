// The three collection lists on the real widgets: typed selections, the
// grid's groups and footers, the re-sort by heading, the code chooser, and
// the prints read back from the PDF.

#include "finance/u_ssfatids.h"
#include "finance/u_ssfatinc.h"
#include "finance/u_ssfatminc.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/oggi_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/incassi/liste_incassi_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// The models area of the tree while a test runs.
struct Modelli_sorgente
{
    QString prima = Sessione_corrente().Area_modelli;
    Modelli_sorgente() { Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models"); }
    ~Modelli_sorgente() { Sessione_corrente().Area_modelli = prima; }
};

template <class F> F *apriForm(F *&slot)
{
    ui::openForm(slot);
    pump();
    if (slot)
        showActive(slot);
    return slot;
}

template <class F> void chiudi(F *&slot)
{
    if (slot)
        slot->close();
    pump();
}

QString ultimo(const ui::ScriptedServices &s)
{
    return s.prompts.calls.empty() ? QString() : s.prompts.calls.back().text;
}

// The texts of a row of the grid's model (a group row: its summaries).
QString testo(Lista_selezione &l, const QModelIndex &riga, const char *campo)
{
    const QAbstractItemModel *m = l.griglia->model();
    return m->index(riga.row(), l.Colonna(QString::fromLatin1(campo)), riga.parent()).data().toString();
}

QString piede(Lista_selezione &l, const char *campo)
{
    return l.griglia->footerText(l.Colonna(QString::fromLatin1(campo)));
}

} // namespace

TEST(FormListaIncassiData, AgentGroupsWithRatioFootersAndThePrint)
{
    Incassi_data_prova p;
    Modelli_sorgente modelli;
    QTemporaryDir stampe;
    TFM_SSFATINC *f = nullptr;
    {
        // The processing date is the program's today.
        const Oggi_prova oggi(QDate(2025, 4, 15));
        f = apriForm(FM_SSFATINC);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->ME_DATAELAB->date(), QDate(2025, 4, 15));
    }
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    EXPECT_FALSE(f->TB_LISTA->isVisible());

    // A first date alone is refused.
    enterField(f->ME_DATAINI, QStringLiteral("01.02.2025"));
    press(f->ME_DATAINI, Qt::Key_F10);
    EXPECT_EQ(ultimo(p.servizi), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_FALSE(f->Risultato());
    enterField(f->ME_DATAINI, QString());
    f->CB_SELEZIONE->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    EXPECT_TRUE(f->TB_LISTA->isVisible());
    EXPECT_FALSE(f->TB_CONF->isVisible());

    // Two groups: "*** / 0" (the credit note) and VERDI MARIO (13, 10/2024,
    // 10/2025), expanded.
    Lista_selezione &l = f->Lista();
    const QAbstractItemModel *m = l.griglia->model();
    ASSERT_EQ(m->rowCount(), 2);
    const QModelIndex nessuno = m->index(0, 0), verdi = m->index(1, 0);
    EXPECT_TRUE(m->data(verdi).toString().endsWith(QStringLiteral("VERDI MARIO / 1")));
    EXPECT_EQ(m->rowCount(verdi), 3);
    EXPECT_TRUE(l.griglia->isExpanded(verdi));
    // VERDI: 300 + 100 + 1000; days (0 + 30 + 30) / 3; 50 x 100 / 900 =
    // 5,555.. -> 5,56 % (the rows' own 0, 10 and 5 would average 5).
    EXPECT_EQ(testo(l, verdi, "TGEN"), QStringLiteral("1.400,00"));
    EXPECT_EQ(testo(l, verdi, "TPROV"), QStringLiteral("50,00"));
    EXPECT_EQ(testo(l, verdi, "DIFDATE"), QStringLiteral("med=20"));
    EXPECT_EQ(testo(l, verdi, "PROMEDIA"), QStringLiteral("5,56%"));
    // The group's ratio of its own (negative) sums: -10 x 100 / -150.
    EXPECT_EQ(testo(l, nessuno, "PROMEDIA"), QStringLiteral("6,67%"));
    // The rows' own percentage: the credit note's -6,66.
    EXPECT_EQ(m->index(0, l.Colonna(QStringLiteral("PROMEDIA")), nessuno).data().toString(), QStringLiteral("-6,66%"));
    // Overall: 1.400 - 200; days (0 + 30 + 30 + 10) / 4 = 17,5; 40 x 100 / 750.
    EXPECT_EQ(piede(l, "TGEN"), QStringLiteral("1.200,00"));
    EXPECT_EQ(piede(l, "TMERA"), QStringLiteral("750,00"));
    EXPECT_EQ(piede(l, "DIFDATE"), QStringLiteral("med=18"));
    EXPECT_EQ(piede(l, "PROMEDIA"), QStringLiteral("5,33%"));
    const auto &colonne = l.Righe().columns();
    EXPECT_EQ(colonne[size_t(l.Colonna(QStringLiteral("TGEN")))].footerColor, QColor(192, 220, 192));
    EXPECT_EQ(colonne[size_t(l.Colonna(QStringLiteral("PROMEDIA")))].footerColor, QColor(255, 251, 240));
    EXPECT_EQ(m->data(m->index(1, l.Colonna(QStringLiteral("TGEN"))), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 251, 240));

    Stampe_pdf pdf(stampe.path());
    // The grid is given back under the hourglass with its status text.
    QString ripristino;
    bool clessidra = false;
    l.griglia->clearFocus();
    EventSpy entrata(l.griglia, QEvent::FocusIn, [&] {
        ripristino = f->SB_INFO->panelText(0);
        clessidra = QGuiApplication::overrideCursor() != nullptr;
    });
    ASSERT_TRUE(f->TB_LISTAClick());
    EXPECT_EQ(ripristino, QStringLiteral(" Ripristino griglia in corso ..."));
    EXPECT_TRUE(clessidra);
    EXPECT_TRUE(f->SB_INFO->panelText(0).isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString &t = pdf.testi[0];
    SCOPED_TRACE(t.toStdString());
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA INCASSO FATTURE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Agente : VERDI MARIO / 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Agente")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.400,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("5,56")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale generale")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.200,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("5,33")));
    EXPECT_TRUE(t.contains(QStringLiteral("ROSSI SPA 1/7")));

    // The workbook of the grid as shown.
    const QString libro = stampe.filePath(QStringLiteral("incassi.xlsx"));
    p.servizi.files.answers.push_back(libro);
    f->TB_EXCELClick();
    EXPECT_TRUE(QFile::exists(libro));
    EXPECT_EQ(Ultimo_file_excel(), libro);

    // F4 in the grid: back to the empty selection.
    press(l.griglia, Qt::Key_F4);
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(l.griglia->model()->rowCount(), 0);
    // The designer on the shipped template; closing it clears the form.
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    EXPECT_TRUE(closeModalOf([&] { f->JvImageSquare1Click(); }));
    EXPECT_FALSE(f->Risultato());
    chiudi(FM_SSFATINC);
}

// Without the template file the form's own layout groups by the list kind:
// agent heading and sums with the ratio of the sums, none for kind 0.
TEST(FormListaIncassiData, WithoutTheTemplateItsOwnLayoutGroupsByTheListKind)
{
    Incassi_data_prova p;
    QTemporaryDir vuota, stampe;
    const QString prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = vuota.path();
    TFM_SSFATINC *f = apriForm(FM_SSFATINC);
    Sessione_corrente().Area_modelli = prima;
    ASSERT_NE(f, nullptr);
    Stampe_pdf pdf(stampe.path());
    f->CB_SELEZIONE->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    ASSERT_TRUE(f->TB_LISTAClick());
    press(f->Lista().griglia, Qt::Key_F4);
    f->CB_SELEZIONE->setCurrentIndex(0);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    ASSERT_TRUE(f->TB_LISTAClick());
    ASSERT_EQ(pdf.testi.size(), 2);
    const QString &agenti = pdf.testi[0];
    EXPECT_TRUE(agenti.contains(QStringLiteral("Agente : VERDI MARIO / 1"))) << agenti.toStdString();
    EXPECT_TRUE(agenti.contains(QStringLiteral("Totale Agente")));
    EXPECT_TRUE(agenti.contains(QStringLiteral("CLIENTE")));
    // VERDI: 50 x 100 / 900; overall 40 x 100 / 750.
    EXPECT_TRUE(agenti.contains(QStringLiteral("5,56")));
    EXPECT_TRUE(agenti.contains(QStringLiteral("Totale generale")));
    EXPECT_TRUE(agenti.contains(QStringLiteral("5,33")));
    EXPECT_TRUE(agenti.contains(QStringLiteral("( documenti )")));
    const QString &date = pdf.testi[1];
    EXPECT_FALSE(date.contains(QStringLiteral("Agente : "))) << date.toStdString();
    EXPECT_FALSE(date.contains(QStringLiteral("Totale Agente")));
    EXPECT_TRUE(date.contains(QStringLiteral("Altri riferimenti")));
    EXPECT_TRUE(date.contains(QStringLiteral("Totale generale")));
    chiudi(FM_SSFATINC);
}

TEST(FormListaIncassiData, NothingSelectedSaysSo)
{
    Incassi_data_prova p;
    TFM_SSFATINC *f = apriForm(FM_SSFATINC);
    ASSERT_NE(f, nullptr);
    enterField(f->AE_MMCC, QStringLiteral("1"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QStringLiteral("ROSSI SPA"));
    enterField(f->ME_DATAINI, QStringLiteral("01.06.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("30.06.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    EXPECT_EQ(ultimo(p.servizi), QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
    EXPECT_FALSE(f->Risultato());
    chiudi(FM_SSFATINC);
}

// An agent code on a deleted agent opens the agents' list on the first one;
// on a live one the list stands on it.
TEST(FormListaIncassiData, AgentListStandsOnTheTypedLiveAgentOnly)
{
    Incassi_data_prova p;
    aggiungi(p.agenti, {{"CODICE", 2}, {"NOMINATIVO", QStringLiteral("Bianchi Luca")}});
    p.agenti.Go(2);
    p.agenti.Rlock(2);
    p.agenti.Delete();
    p.agenti.Commit();
    p.agenti.Unlock(2);
    aggiungi(p.agenti, {{"CODICE", 3}, {"NOMINATIVO", QStringLiteral("Neri Anna")}});
    std::vector<uint32_t> posizioni;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        posizioni.push_back(t.Eof() ? 0 : t.RecNo());
        return 0;
    };
    TFM_SSFATINC *f = apriForm(FM_SSFATINC);
    ASSERT_NE(f, nullptr);
    enterField(f->AE_COD_AGE, QStringLiteral("2"));
    EXPECT_TRUE(f->AE_COD_AGE->text().isEmpty());
    enterField(f->AE_COD_AGE, QStringLiteral("1"));
    EXPECT_EQ(f->LB_D_COD_AGE->text(), QStringLiteral("Verdi Mario"));
    f->BTR_AGENTE->click();
    Ganci_lib().liste.lista = nullptr;
    // The deleted 2 on leaving it: the first by name (Neri, 3); the live 1
    // by the button: on it.
    EXPECT_EQ(posizioni, (std::vector<uint32_t>{3, 1}));
    chiudi(FM_SSFATINC);
}

// The keys of the selection fields and the customer pair's exit: a ledger
// code with the sub-account left empty is still looked up; F4 in a field
// clears the whole form, the result too, and puts the program's today back
// as the processing date; Esc closes nothing.
TEST(FormListaIncassiData, SelectionFieldKeysAndThePairCheck)
{
    Incassi_data_prova p;
    const Oggi_prova oggi(QDate(2025, 4, 15));
    std::vector<std::pair<int, int>> liste; // the pair typed when the list opened
    TFM_SSFATINC *f = apriForm(FM_SSFATINC);
    ASSERT_NE(f, nullptr);
    Ganci_lib().liste.clienti = [&](Tabella &) {
        liste.emplace_back(f->AE_MMCC->text().toInt(), f->AE_SSSS->text().toInt());
        return 0;
    };
    enterField(f->AE_MMCC, QStringLiteral("1"));
    enterField(f->AE_SSSS, QString());
    EXPECT_EQ(liste, (std::vector<std::pair<int, int>>{{1, 0}}));
    // Nothing chosen: the pair and its name emptied, the focus on the ledger code.
    EXPECT_TRUE(f->AE_MMCC->text().isEmpty());
    EXPECT_TRUE(f->AE_SSSS->text().isEmpty());
    EXPECT_TRUE(f->LB_D_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->AE_MMCC->hasFocus());
    // Both empty: no lookup.
    enterField(f->AE_MMCC, QString());
    enterField(f->AE_SSSS, QString());
    EXPECT_EQ(liste.size(), 1u);
    Ganci_lib().liste.clienti = nullptr;

    enterField(f->ME_DATAELAB, QStringLiteral("01.01.2020"));
    enterField(f->ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f->ME_DATAFIN, QStringLiteral("31.12.2025"));
    press(f->ME_DATAFIN, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    ASSERT_GT(f->Lista().griglia->model()->rowCount(), 0);

    // Esc in a selection field: the form stays, with its result.
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_DATI);
    focusOn(f->ME_DATAINI);
    press(f->ME_DATAINI, Qt::Key_Escape);
    pump();
    ASSERT_EQ(FM_SSFATINC, f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Risultato());

    press(f->ME_DATAINI, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f->Risultato());
    EXPECT_EQ(f->Lista().griglia->model()->rowCount(), 0);
    EXPECT_TRUE(f->ME_DATAINI->isEmptyDate());
    EXPECT_TRUE(f->ME_DATAFIN->isEmptyDate());
    EXPECT_EQ(f->ME_DATAELAB->date(), QDate(2025, 4, 15));
    EXPECT_TRUE(f->ME_DATAELAB->hasFocus());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_LISTA->isVisible());
    EXPECT_FALSE(f->TB_EXCEL->isVisible());
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_DATI);
    chiudi(FM_SSFATINC);
}

// An invalid date: the check's message, the field emptied and kept, and the
// date typed next fills it.
TEST(FormListaIncassiData, AnInvalidDateIsEmptiedAndKeepsTheFocus)
{
    Incassi_data_prova p;
    TFM_SSFATINC *f = apriForm(FM_SSFATINC);
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAINI, QStringLiteral("31.02.2025"));
    EXPECT_EQ(ultimo(p.servizi), QStringLiteral("ATTENZIONE ! 31.02.2025 non è una data valida"));
    EXPECT_TRUE(f->ME_DATAINI->isEmptyDate());
    EXPECT_TRUE(f->ME_DATAINI->hasFocus());
    type(f->ME_DATAINI, QStringLiteral("01022025"));
    press(f->ME_DATAINI, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->ME_DATAINI->date(), QDate(2025, 2, 1));
    EXPECT_FALSE(f->ME_DATAINI->hasFocus());
    chiudi(FM_SSFATINC);
}

// Two prints in a row print the same list, and the grid keeps its groups.
TEST(FormListaIncassiData, PrintingTwiceGivesTheSameListAndKeepsTheGroups)
{
    Incassi_data_prova p;
    Modelli_sorgente modelli;
    QTemporaryDir stampe;
    TFM_SSFATINC *f = apriForm(FM_SSFATINC);
    ASSERT_NE(f, nullptr);
    f->CB_SELEZIONE->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    Lista_selezione &l = f->Lista();
    const QAbstractItemModel *m = l.griglia->model();
    ASSERT_EQ(m->rowCount(), 2);
    Stampe_pdf pdf(stampe.path());
    ASSERT_TRUE(f->TB_LISTAClick());
    ASSERT_TRUE(f->TB_LISTAClick());
    ASSERT_EQ(pdf.testi.size(), 2);
    EXPECT_EQ(pdf.testi[0], pdf.testi[1]);
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("Agente : VERDI MARIO / 1")));
    m = l.griglia->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->rowCount(m->index(1, 0)), 3);
    EXPECT_TRUE(l.griglia->isExpanded(m->index(1, 0)));
    EXPECT_TRUE(f->Risultato());
    chiudi(FM_SSFATINC);
}

// A table held by another workstation and the retry given up: the form
// closes at once and the open-forms counter is as before.
TEST(FormListaIncassiData, ATableThatCannotBeOpenedClosesTheForm)
{
    Incassi_data_prova p;
    Tabella altro(QStringLiteral("DITTA"));
    ASSERT_TRUE(Apri_tabella(altro, true));
    p.servizi.prompts.answers = {ui::IDCANCEL};
    const int aperte = ui::formsOpen();
    ui::openForm(FM_SSFATINC);
    pump();
    EXPECT_EQ(FM_SSFATINC, nullptr);
    EXPECT_EQ(ui::formsOpen(), aperte);
    EXPECT_EQ(ultimo(p.servizi),
              QStringLiteral("ATTENZIONE !\n\nFile DITTA.DBF bloccato da altro utente. Riprovi di nuovo ?"));
    altro.Close();
    ASSERT_NE(apriForm(FM_SSFATINC), nullptr);
    EXPECT_EQ(ui::formsOpen(), aperte + 1);
    chiudi(FM_SSFATINC);
    EXPECT_EQ(ui::formsOpen(), aperte);
}

namespace {

struct Movimenti_form : Incassi_prova
{
    Tabella tab_tpa;
    Movimenti_form()
    {
        apriTabella(tab_tpa, QStringLiteral("TAB_TPA"));
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")}, {"DESC", QStringLiteral("CONTANTI")}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("BO")}, {"DESC", QStringLiteral("BONIFICO")}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("ABETE SRL")}});
        movimento(3, QDate(2025, 3, 1), 120, "CO", 1, 7, 50, 0);
        movimento(1, QDate(2025, 3, 5), 80.5, "BO", 2, 3, 40, 12);
        movimento(2, QDate(2025, 3, 5), -30, "CO", 1, 7, 60, 0);
    }
    void movimento(int numope, const QDate &data, double incasso, const char *tipo, int mmcc, int ssss, int numero,
                   int numreg)
    {
        aggiungi(fatmin, {{"NUMOPE", numope},
                          {"DATAREG", data},
                          {"INCASSO", incasso},
                          {"TIPOINC", QString::fromLatin1(tipo)},
                          {"MMCC", mmcc},
                          {"SSSS", ssss},
                          {"NUMERO", numero},
                          {"DATA", QDate(2025, 2, 1)},
                          {"TGEN", 500},
                          {"NUMREG", numreg},
                          {"DESCMOV", QStringLiteral("INCASSO")}});
    }
};

QStringList operazioni(Lista_selezione &l)
{
    QStringList out;
    const int c = l.Colonna(QStringLiteral("NUMOPE"));
    for (const ui::RowsetModel::Row &r : l.Righe().rows())
        out << QString::number(r.values[size_t(c)].toInt());
    return out;
}

} // namespace

TEST(FormMovimentiIncasso, ListSortedByHeadingTotalsPerKindAndPrints)
{
    Movimenti_form p;
    Modelli_sorgente modelli;
    QTemporaryDir stampe;
    TFM_SSFATMINC *f = apriForm(FM_SSFATMINC);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_LISTA);
    // Registration date, then operation: 3 (1 March), 1 and 2 (5 March).
    Lista_selezione &l = f->Lista();
    EXPECT_EQ(operazioni(l), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("NUMOPE"))), QStringLiteral("3"));
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("INCASSO"))), QStringLiteral("170,50"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Ordine per Data e Numero Incasso "));

    // A click on "numero" sorts by operation; on "ragioine sociale" by name
    // (ABETE before ROSSI); on "data" back to the rows' own order; a column
    // without sort changes nothing.
    QHeaderView *h = l.griglia->header();
    // The sortable columns' titles in their colour, the others plain.
    auto titolo = [&](const char *campo) {
        return l.griglia->model()
            ->headerData(l.Colonna(QString::fromLatin1(campo)), Qt::Horizontal, Qt::BackgroundRole)
            .value<QBrush>()
            .color();
    };
    for (const char *campo : {"NUMOPE", "DATAREG", "TIPOINC", "DINC", "RAG_SOC", "NUMERO", "DATA"})
        EXPECT_EQ(titolo(campo), QColor(187, 211, 219)) << campo;
    EXPECT_FALSE(l.griglia->model()
                     ->headerData(l.Colonna(QStringLiteral("INCASSO")), Qt::Horizontal, Qt::BackgroundRole)
                     .isValid());
    // The rows are sorted again under the hourglass, with the status text.
    QString ordinamento;
    bool clessidra = false;
    const QMetaObject::Connection ricarica = QObject::connect(l.griglia->model(), &QAbstractItemModel::modelReset, [&] {
        ordinamento = f->SB_INFO->panelText(0);
        clessidra = QGuiApplication::overrideCursor() != nullptr;
    });
    emit h->sectionClicked(l.Colonna(QStringLiteral("NUMOPE")));
    QObject::disconnect(ricarica);
    EXPECT_EQ(ordinamento, QStringLiteral(" Ordinamento in corso. Attendere ..."));
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(operazioni(l), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Ordine per Numero Incasso "));
    EXPECT_EQ(l.griglia->model()
                  ->index(0, l.Colonna(QStringLiteral("NUMOPE")))
                  .data(Qt::BackgroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(255, 255, 204));
    emit h->sectionClicked(l.Colonna(QStringLiteral("RAG_SOC")));
    EXPECT_EQ(operazioni(l), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_FALSE(f->Ordina(0));
    emit h->sectionClicked(l.Colonna(QStringLiteral("INCASSO")));
    EXPECT_EQ(f->Ordine(), 5);
    emit h->sectionClicked(l.Colonna(QStringLiteral("DATAREG")));
    EXPECT_EQ(operazioni(l), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));

    // The totals page: one row per kind; the credit note lowers CO.
    Lista_selezione &r = f->Riepilogo();
    ASSERT_EQ(r.Righe().rows().size(), 2u);
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_RIEPILOGO);
    EXPECT_EQ(f->SB_INFO->panelText(1), QString());
    EXPECT_EQ(r.griglia->footerText(r.Colonna(QStringLiteral("INCASSO"))), QStringLiteral("170,50"));

    const QString libro = stampe.filePath(QStringLiteral("riepilogo.xlsx"));
    p.servizi.files.answers.push_back(libro);
    f->TB_EXCELClick(true);
    EXPECT_TRUE(QFile::exists(libro));

    Stampe_pdf pdf(stampe.path());
    ASSERT_TRUE(f->TB_PRINTClick(true));
    emit h->sectionClicked(l.Colonna(QStringLiteral("NUMOPE")));
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_LISTA);
    ASSERT_TRUE(f->TB_PRINTClick(false));
    ASSERT_EQ(pdf.testi.size(), 2);
    SCOPED_TRACE((pdf.testi[0] + pdf.testi[1]).toStdString());
    // CO: 120 - 30; BO: 80,50.
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("CONTANTI")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("90,00")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("80,50")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("170,50")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("Ordine per Numero Incasso")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("Stato : tutti")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("ABETE SRL")));
    EXPECT_TRUE(pdf.testi[1].contains(QStringLiteral("-30,00")));
    // The designer on the summary's template; closing it clears the form.
    bool disegnato = false;
    EXPECT_TRUE(closeModalOf([&] { disegnato = f->Image4DblClick(true); }));
    EXPECT_TRUE(disegnato);
    EXPECT_FALSE(f->Risultato());
    chiudi(FM_SSFATMINC);
}

TEST(FormMovimentiIncasso, StateAndEmptyResult)
{
    Movimenti_form p;
    TFM_SSFATMINC *f = apriForm(FM_SSFATMINC);
    ASSERT_NE(f, nullptr);
    f->CB_STATO->setCurrentIndex(2); // registered: only operation 1
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    EXPECT_EQ(operazioni(f->Lista()), QStringList{QStringLiteral("1")});
    press(f->Lista().griglia, Qt::Key_F4);
    EXPECT_FALSE(f->Risultato());
    enterField(f->AE_NUMOPEINI, QStringLiteral("9"));
    press(f->AE_NUMOPEINI, Qt::Key_F10);
    EXPECT_EQ(ultimo(p.servizi), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    EXPECT_FALSE(f->Risultato());
    // The amount bounds take their cents: 80,50 to 80,50 is operation 1.
    enterField(f->AE_IMPINI, QStringLiteral("80,50"));
    enterField(f->AE_IMPFIN, QStringLiteral("80,50"));
    EXPECT_EQ(f->AE_IMPINI->text(), QStringLiteral("80,50"));
    press(f->AE_IMPFIN, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    EXPECT_EQ(operazioni(f->Lista()), QStringList{QStringLiteral("1")});
    chiudi(FM_SSFATMINC);
}

// Focus leaving the list page for another control of the form comes back to
// the list while the page stays; a page switch gives it to the new page's grid.
TEST(FormMovimentiIncasso, LeavingTheListPageBringsTheFocusBackToTheList)
{
    Movimenti_form p;
    TFM_SSFATMINC *f = apriForm(FM_SSFATMINC);
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    QWidget *lista = f->Lista().griglia;
    QApplication::processEvents();
    ASSERT_TRUE(lista->hasFocus());
    // A control of the form outside the pages.
    auto *altro = new QLineEdit(f);
    altro->show();
    altro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(lista->hasFocus()) << (QApplication::focusWidget()
                                           ? QApplication::focusWidget()->objectName().toStdString()
                                           : std::string("none"));
    f->DX_DOCUMENTO->setCurrentWidget(f->dxTS_RIEPILOGO);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(f->Riepilogo().griglia->hasFocus());
    chiudi(FM_SSFATMINC);
}

// The customers' list of the movements opens in name order: ABETE (2/3)
// before ROSSI (1/7).
TEST(FormMovimentiIncasso, TheCustomerListOpensInNameOrder)
{
    Movimenti_form p;
    TFM_SSFATMINC *f = apriForm(FM_SSFATMINC);
    ASSERT_NE(f, nullptr);
    QString prima;
    driveModal({[&](QWidget *d) {
        if (QAbstractItemView *v = listGrid(d)) {
            QStringList celle;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                celle << v->model()->index(0, c).data().toString();
            prima = celle.join(u'|');
        }
        press(QApplication::focusWidget(), Qt::Key_Escape);
    }});
    QMetaObject::invokeMethod(f->BTR_CLIENTE, "click");
    pump();
    EXPECT_TRUE(prima.contains(QStringLiteral("ABETE SRL"))) << prima.toStdString();
    chiudi(FM_SSFATMINC);
}

// A template that is there but does not load stops the print with the
// loading message; the summary, without its template, prints the built-in
// layout.
TEST(FormMovimentiIncasso, ATemplateThatDoesNotLoadPrintsNothing)
{
    Movimenti_form p;
    QTemporaryDir modelli, stampe;
    {
        QFile rotto(modelli.filePath(QStringLiteral("Documenti - Lista Movimenti di Incasso.RTM")));
        ASSERT_TRUE(rotto.open(QIODevice::WriteOnly));
        rotto.write("non un modello");
    }
    const QString prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSFATMINC *f = apriForm(FM_SSFATMINC);
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    Stampe_pdf pdf(stampe.path());
    EXPECT_FALSE(f->TB_PRINTClick(false));
    EXPECT_EQ(ultimo(p.servizi), QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del report di stampa."));
    EXPECT_TRUE(pdf.testi.isEmpty());
    EXPECT_TRUE(f->TB_PRINTClick(true));
    ASSERT_EQ(pdf.testi.size(), 1);
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("CONTANTI"))) << pdf.testi[0].toStdString();
    chiudi(FM_SSFATMINC);
    Sessione_corrente().Area_modelli = prima;
}

// Without its template the list prints its own heading: the selection, the
// order, the processing date and the column groups.
TEST(FormMovimentiIncasso, WithoutTheTemplateTheListPrintsItsOwnHeading)
{
    Movimenti_form p;
    QTemporaryDir modelli, stampe;
    const QString prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSFATMINC *f = apriForm(FM_SSFATMINC);
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAELAB, QStringLiteral("20.04.2025"));
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    Stampe_pdf pdf(stampe.path());
    ASSERT_TRUE(f->TB_PRINTClick(false));
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString &t = pdf.testi[0];
    for (const char *atteso : {"DOCUMENTI - MOVIMENTI DI INCASSO", "Stato : tutti", "Ordine per Data e Numero Incasso",
                               "20.04.2025", "TIPO INCASSO", "CLIENTE", "DOCUMENTO", "ABETE SRL", "170,50"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    chiudi(FM_SSFATMINC);
    Sessione_corrente().Area_modelli = prima;
}

TEST(FormIncassiScadenze, ChooserYearMonthGroupsAndPrint)
{
    Scadenze_prova p;
    Modelli_sorgente modelli;
    QTemporaryDir stampe;
    Tabella tipostat;
    apriTabella(tipostat, QStringLiteral("TIPOSTAT"));
    aggiungi(tipostat, {{"CODICE", QStringLiteral("ab")}, {"DESC", QStringLiteral("Buoni clienti")}});
    tipostat.Close();
    TFM_SSFATIDS *f = apriForm(FM_SSFATIDS);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    ASSERT_EQ(f->dxTL_STA->topLevelItemCount(), 3);
    EXPECT_EQ(f->dxTL_STA->topLevelItem(2)->text(1), QStringLiteral("AB"));

    // The agent: an inactive one is refused (the list finds no other here).
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("VERDI MARIO")}});
    aggiungi(agenti, {{"CODICE", 2}, {"NOMINATIVO", QStringLiteral("NERI LUCA")}, {"ATTIVO", 1}});
    enterField(f->AE_COD_AGE, QStringLiteral("1"));
    EXPECT_EQ(f->LB_D_COD_AGE->text(), QStringLiteral("VERDI MARIO"));
    // The list that opens is left without a choice.
    EXPECT_TRUE(closeModalOf([&] { enterField(f->AE_COD_AGE, QStringLiteral("2")); }));
    EXPECT_EQ(f->LB_D_COD_AGE->text(), QString());
    EXPECT_EQ(f->AE_COD_AGE->text(), QString());
    enterField(f->AE_COD_AGE, QString());
    EXPECT_EQ(f->LB_D_COD_AGE->text(), QString());

    // Ticking NULLO unticks TUTTI; Esc writes the codes and closes.
    f->Apri_scelta(false);
    pump();
    EXPECT_TRUE(f->dxTL_STA->isVisible());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    // Its band caption and code heading say what is chosen.
    EXPECT_TRUE(f->LB_BANDA_STA->isVisible());
    EXPECT_EQ(f->LB_BANDA_STA->text(), QStringLiteral("Selezionare gli status da elaborare.  [ESC per uscire]"));
    EXPECT_EQ(f->dxTL_STA->headerItem()->text(1), QStringLiteral("Status"));
    EXPECT_EQ(f->dxTL_STA->topLevelItem(0)->checkState(0), Qt::Checked);
    f->Spunta(1);
    EXPECT_EQ(f->dxTL_STA->topLevelItem(0)->checkState(0), Qt::Unchecked);
    press(f->dxTL_STA, Qt::Key_Escape);
    EXPECT_FALSE(f->dxTL_STA->isVisible());
    EXPECT_EQ(f->ED_CLISTA->text(), QStringLiteral("NULLO|"));
    // Reopened: NULLO ticked; TUTTI clears the choice.
    f->Apri_scelta(false);
    EXPECT_EQ(f->dxTL_STA->topLevelItem(1)->checkState(0), Qt::Checked);
    f->Spunta(0);
    f->Chiudi_scelta();
    EXPECT_EQ(f->ED_CLISTA->text(), QString());

    // No first date: the question; "yes" takes the undated 2024 collection.
    p.servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    EXPECT_TRUE(p.servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nSi vogliono considerare gli incassi senza la data di pagamento ?")));
    Lista_selezione &l = f->Lista();
    const QAbstractItemModel *m = l.griglia->model();
    // Year groups 0 (undated) and 2025; in 2025 the months February and March.
    ASSERT_EQ(m->rowCount(), 2);
    const QModelIndex anno25 = m->index(1, 0);
    ASSERT_EQ(m->rowCount(anno25), 2);
    const QModelIndex marzo = m->index(1, 0, anno25);
    EXPECT_TRUE(m->data(marzo).toString().endsWith(QStringLiteral("Marzo 2025")))
        << m->data(marzo).toString().toStdString();
    EXPECT_EQ(m->rowCount(marzo), 3);
    // March: 610 + 305 + 305 collected; 500 + 250 + 250 matured.
    EXPECT_EQ(testo(l, marzo, "SALDO"), QStringLiteral("1.220,00"));
    EXPECT_EQ(testo(l, marzo, "TMAT"), QStringLiteral("1.000,00"));
    // Everything: 244 + 610 - 122 + 1.220.
    EXPECT_EQ(piede(l, "SALDO"), QStringLiteral("1.952,00"));
    EXPECT_EQ(piede(l, "TMAT"), QStringLiteral("1.600,00"));
    // Regrouped under the hourglass with its status text.
    QString ripristino;
    bool clessidra = false;
    showActive(f);
    l.griglia->clearFocus();
    EventSpy entrata(l.griglia, QEvent::FocusIn, [&] {
        ripristino = f->SB_INFO->panelText(0);
        clessidra = QGuiApplication::overrideCursor() != nullptr;
    });
    f->Raggruppa(false);
    EXPECT_EQ(ripristino, QStringLiteral(" Ripristino Griglia in corso ..."));
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(l.griglia->isExpanded(anno25));
    f->Raggruppa(true);
    EXPECT_TRUE(l.griglia->isExpanded(anno25));

    Stampe_pdf pdf(stampe.path());
    ASSERT_TRUE(f->TB_LISTAClick());
    ASSERT_EQ(pdf.testi.size(), 1);
    SCOPED_TRACE(pdf.testi[0].toStdString());
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("Incasso Fatture da scedenze")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("TOTALI ANNO 2025")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("Marzo 2025")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("TOTALI GENERALI")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("1.952,00")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("BIANCHI SRL")));
    EXPECT_TRUE(l.griglia->isExpanded(anno25));

    // "No": only dated collections; the status chooser's NULLO: BIANCHI only.
    press(l.griglia, Qt::Key_F4);
    f->Apri_scelta(false);
    f->Spunta(1);
    f->Chiudi_scelta();
    p.servizi.prompts.answers = {ui::IDNO};
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato());
    EXPECT_EQ(piede(l, "SALDO"), QStringLiteral("610,00"));
    chiudi(FM_SSFATIDS);
}

// The footers read "#,0.00": a total of nothing is "0,00", not a blank.
TEST(FormIncassiScadenze, AZeroTotalReadsZeroInTheFooter)
{
    Scadenze_prova p;
    aggiungi(p.clienti, {{"MMCC", 4}, {"SSSS", 5}, {"RAG_SOC", QStringLiteral("GIALLI SNC")}});
    // Collected in full, with no net total: nothing matured.
    p.documento(p.fatture, 30, QDate(2025, 3, 1), "F", 4, 5, 80, 0);
    p.riga(10, "A", 1, 80, 30, QDate(2025, 3, 1), 4, 5, QDate(2025, 3, 10));
    TFM_SSFATIDS *f = apriForm(FM_SSFATIDS);
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAINI, QStringLiteral("01.01.2025"));
    enterField(f->AE_MMCC, QStringLiteral("4"));
    enterField(f->AE_SSSS, QStringLiteral("5"));
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QStringLiteral("GIALLI SNC"));
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    Lista_selezione &l = f->Lista();
    EXPECT_EQ(piede(l, "TGEN"), QStringLiteral("80,00"));
    EXPECT_EQ(piede(l, "SALDO"), QStringLiteral("80,00"));
    EXPECT_EQ(piede(l, "TNET"), QStringLiteral("0,00"));
    EXPECT_EQ(piede(l, "TMAT"), QStringLiteral("0,00"));
    chiudi(FM_SSFATIDS);
}

// Without its template the list prints the built-in layout: year and month
// groups, each with the four sums, and the grand totals.
TEST(FormIncassiScadenze, BuiltInLayoutGroupsByYearAndMonth)
{
    Scadenze_prova p;
    QTemporaryDir stampe;
    TFM_SSFATIDS *f = apriForm(FM_SSFATIDS);
    ASSERT_NE(f, nullptr);
    enterField(f->ME_DATAFIN, QStringLiteral("31.12.2025"));
    enterField(f->ME_DATAELAB, QStringLiteral("15.01.2026"));
    p.servizi.prompts.answers = {ui::IDNO};
    press(f->ME_DATAELAB, Qt::Key_F10);
    ASSERT_TRUE(f->Risultato()) << ultimo(p.servizi).toStdString();
    Stampe_pdf pdf(stampe.path());
    ASSERT_TRUE(f->TB_LISTAClick());
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString &t = pdf.testi[0];
    SCOPED_TRACE(t.toStdString());
    for (const char *atteso : {"Periodo fino al 31.12.2025", "15.01.2026", "Documento", "ragione sociale", "maturato",
                               "ANNO 2025", "Febbraio 2025", "Totali Mese", "TOTALI ANNO 2025", "TOTALI GENERALI"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(atteso))) << atteso;
    // The month text is printed without its number in brackets.
    EXPECT_FALSE(t.contains(QStringLiteral("(03) Marzo")));
    // March: 610 + 305 + 305 collected, 500 + 250 + 250 matured; the year
    // and the whole list: 610 - 122 + 1.220 and 500 - 100 + 1.000.
    for (const char *somma : {"1.220,00", "1.708,00", "1.400,00"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(somma))) << somma;
    chiudi(FM_SSFATIDS);
}
