// The drivers' forms driven as the user does. " Gestione Distinta": the
// driver typed, an invoice with its collection causal and collected amount
// and a credit note typed by number, the running totals and the balance of
// the accounts read back by hand, F10 saves and prints; recalled by number
// and date, a row marked with Delete, saved again; F3 deletes. "
// Assegnazione Fatture Autisti": documents typed for a driver, the day list
// made on the save with the outcome printed, the route printed with F7; a
// document on a list refused by the assignment, warned by the day list.

#include "documents/magazzino/stampe_autisti.h"
#include "documents/magazzino/u_gaassfat.h"
#include "documents/magazzino/u_gesdis.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/vendite/distinte_autisti.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/autisti_prova.h"
#include "support/griglie_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vorn;
using namespace vorn::test;

namespace {

// Customer 3/12 "Ferramenta Lodi"; invoice 45 of 10.06.2025 (1,220.00, 4
// VITE10 and 2 DADO8) and credit note 45 of 12.06.2025 (244.00, 1 VITE10);
// DDT 7 of 11.06.2025 (3 DADO8); the accounts show invoice 45 with 1,220.00
// due and 500.00 paid; collection causal 1; NUM_ULT_DG 4. Drivers MARIO
// ROSSI (MR) and LUCA BIANCHI (LB).
class AutistiForm : public ::testing::Test, protected Tabelle_autisti
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        Riempi_autisti(AreaDiLavoro::q(area->anno()));
        for (auto [st, da, imp] : {std::tuple{"F", 0, 1220.0}, std::tuple{"P", 1, 500.0}})
            Scadenza_autisti(25000045, st, da, imp, 45, QDate(2025, 6, 10));
        aggiungi(
            bolle,
            {{"NUMERO", 7}, {"DATA", QDate(2025, 6, 11)}, {"CODCAUSA", 1}, {"MMCC", 3}, {"SSSS", 12}, {"SIGLA", "B"}});
        aggiungi(bolmov, {{"NUMERO", 7},
                          {"DATA", QDate(2025, 6, 11)},
                          {"CODCAUSA", 1},
                          {"TIPO", "A"},
                          {"ARTICOLO", "DADO8"},
                          {"DESC", "Articolo DADO8"},
                          {"UM", "PZ"},
                          {"QTA", 3}});
        aggiungi(tab_mag, {{"NUM_ULT_DG", 4}});
    }
    void TearDown() override
    {
        for (QWidget *w : {static_cast<QWidget *>(FM_GESDIS), static_cast<QWidget *>(FM_GAASSFAT)})
            if (w) {
                w->close();
                pump();
            }
        Chiudi_autisti();
        area.reset();
    }
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong("NUM_ULT_DG");
    }
    // The live GIODIMOV lines as "list kind number causal total collected".
    QStringList righe()
    {
        QStringList r;
        giodimov.Refresh();
        for (uint32_t i = 1; i <= giodimov.RecCount(); ++i) {
            giodimov.Go(i);
            if (!giodimov.IsDeleted())
                r << QStringLiteral("%1 %2%3 c%4 %5 %6")
                         .arg(giodimov.GetLong("NUMERO"))
                         .arg(giodimov.GetTrimString("TIPODOC"))
                         .arg(giodimov.GetLong("NUMDOC"))
                         .arg(giodimov.GetLong("CAUSALE"))
                         .arg(giodimov.GetDouble("TGEN"), 0, 'f', 2)
                         .arg(giodimov.GetDouble("SALDO"), 0, 'f', 2);
        }
        return r;
    }
    QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        return g->model()->index(riga, g->columnByName(g->objectName() + QString::fromLatin1(campo))).data().toString();
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
};

} // namespace

TEST_F(AutistiForm, DayListTypedSavedPrintedReloadedAndDeleted)
{
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    ui::openForm(FM_GESDIS);
    ASSERT_NE(FM_GESDIS, nullptr);
    TFM_GESDIS *f = FM_GESDIS;
    showActive(f);
    const QStringList difetti = ui::layoutFaults(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Distinta disponibile : 5"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());

    // The grid without a driver is refused.
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Selezionare prima l'Autista"));
    servizi.prompts.calls.clear();

    enterField(f->ED_NOME_AUTIS, QStringLiteral("mario rossi"));
    EXPECT_EQ(f->ED_SIGLA_AUTI->text(), QStringLiteral("MR"));
    enterField(f->ME_DATA, QStringLiteral("13062025"));
    enterField(f->ED_NOTE1, QStringLiteral("giro nord"));
    press(f->ED_NOTE1, Qt::Key_F9);
    ASSERT_TRUE(f->DBG_DIS->hasFocus()) << messaggi().toStdString();
    ui::WorkGrid *g = f->DBG_DIS;
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(g, 0, QStringLiteral("NUMDOC"), QStringLiteral("45"));
    digitaCella(g, 0, QStringLiteral("CAUSALE"), QStringLiteral("1"));
    // Collected above the total: refused.
    digitaCella(g, 0, QStringLiteral("SALDO"), QStringLiteral("1300"));
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Incassato maggiore del Totale Documento"));
    servizi.prompts.calls.clear();
    digitaCella(g, 0, QStringLiteral("SALDO"), QStringLiteral("1000"));
    digitaCella(g, 1, QStringLiteral("TIPODOC"), QStringLiteral("N"));
    digitaCella(g, 1, QStringLiteral("NUMDOC"), QStringLiteral("45"));
    ASSERT_EQ(messaggi(), QString());
    // Invoice 1,220.00 with 720.00 open in the accounts (1,220.00 - 500.00);
    // the credit note typed carries -244.00: 1,220.00 - 244.00 = 976.00.
    EXPECT_EQ(cella(g, 0, "CLIENTE"), QStringLiteral("Ferramenta Lodi"));
    EXPECT_EQ(cella(g, 0, "SALDOQEL"), QStringLiteral("720,00"));
    EXPECT_EQ(cella(g, 1, "TGEN"), QStringLiteral("-244,00"));
    EXPECT_EQ(f->LB_D_VTOTFAT->text(), QStringLiteral("976,00"));
    EXPECT_EQ(f->LB_D_VTOTSAL->text(), QStringLiteral("1.000,00"));

    // On the lines page the totals and " F10 - Salva" stay in sight, and F10
    // saves from the grid as from the header.
    EXPECT_TRUE(f->LB_D_VTOTFAT->isVisible());
    EXPECT_TRUE(f->LB_D_VTOTSAL->isVisible());
    EXPECT_TRUE(f->TB_CONF->isVisible());
    press(g, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(contatore(), 5);
    EXPECT_EQ(righe(),
              QStringList({QStringLiteral("5 F45 c1 1220.00 1000.00"), QStringLiteral("5 N45 c0 -244.00 0.00")}));
    giordist.Refresh();
    ASSERT_EQ(Record_vivi(giordist), 1);
    giordist.Go(1);
    EXPECT_EQ(giordist.GetTrimString("NOTE1"), QStringLiteral("GIRO NORD"));
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString stampa = pdf.testi.at(0);
    for (const char *atteso :
         {"RIEPILOGO DISTINTA", "N° 5 DEL 13.06.2025", "Autista MARIO ROSSI", "Ferramenta Lodi", "GIRO NORD", "Totali"})
        EXPECT_TRUE(stampa.contains(QString::fromUtf8(atteso))) << atteso << "\n" << stampa.toStdString();
    EXPECT_TRUE(stampa.contains(QStringLiteral("976.00")) || stampa.contains(QStringLiteral("976,00")))
        << stampa.toStdString();
    // The driver's name and the page number stand apart.
    EXPECT_EQ(Parole_sovrapposte(pdf.file(0)), QStringList());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Distinta disponibile : 6"));

    // Recalled by number and date; the credit note marked removed.
    enterField(f->AE_NUMERO, QStringLiteral("5"));
    enterField(f->ME_DATA, QStringLiteral("13062025"));
    pump();
    ASSERT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica")) << messaggi().toStdString();
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->AE_NUMERO->isReadOnly());
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ASSERT_EQ(g->rowCount(), 2);
    g->goToRow(1, 0);
    press(g, Qt::Key_Delete);
    pump();
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** ELIMINATO ****"));
    EXPECT_EQ(f->LB_D_VTOTFAT->text(), QStringLiteral("1.220,00"));
    press(g, Qt::Key_F9);
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(righe(), QStringList({QStringLiteral("5 F45 c1 1220.00 1000.00")}));
    ASSERT_EQ(pdf.testi.size(), 2);
    EXPECT_FALSE(pdf.testi.at(1).contains(QStringLiteral("244")));

    // Deleted after the question: the header and its lines, not the counter.
    enterField(f->AE_NUMERO, QStringLiteral("5"));
    enterField(f->ME_DATA, QStringLiteral("13062025"));
    pump();
    servizi.prompts.answers = {ui::IDYES};
    press(f->ED_NOME_AUTIS, Qt::Key_F3);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("Eliminazione Distinta. Confermi ?"));
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(Record_vivi(giordist), 0);
    EXPECT_EQ(contatore(), 5);
}

// A typed number above the counter and a date outside the working year
// stop the save, the list kept on the form.
TEST_F(AutistiForm, DayListChecksKeepTheList)
{
    ui::openForm(FM_GESDIS);
    TFM_GESDIS *f = FM_GESDIS;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    enterField(f->ME_DATA, QStringLiteral("13062025"));
    press(f->ED_NOTE1, Qt::Key_F9);
    digitaCella(f->DBG_DIS, 0, QStringLiteral("TIPODOC"), QStringLiteral("D"));
    digitaCella(f->DBG_DIS, 0, QStringLiteral("NUMDOC"), QStringLiteral("7"));
    press(f->DBG_DIS, Qt::Key_F9);
    f->AE_NUMERO->setText(QStringLiteral("9"));
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! N° Distinta maggiore di quello esistente in tabella"));
    EXPECT_TRUE(f->AE_NUMERO->hasFocus());
    servizi.prompts.calls.clear();
    f->AE_NUMERO->clear();
    f->ME_DATA->setDate(QDate(2026, 1, 5));
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Data Distinta inferiore o superiore al periodo di lavoro"));
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(cella(f->DBG_DIS, 0, "NUMDOC").trimmed(), QStringLiteral("7"));
    EXPECT_EQ(contatore(), 4);

    // A name shown but not chosen: the period is checked first, then the
    // driver, the focus on the name.
    servizi.prompts.calls.clear();
    f->ED_NOME_AUTIS->setText(QStringLiteral("MARIO"));
    press(f->ED_NOTE1, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Data Distinta inferiore o superiore al periodo di lavoro"));
    servizi.prompts.calls.clear();
    f->ME_DATA->setDate(QDate(2025, 6, 13));
    press(f->ED_NOTE1, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Selezionare l'Autista"));
    EXPECT_TRUE(f->ED_NOME_AUTIS->hasFocus());
    EXPECT_TRUE(righe().isEmpty());
    f->ED_NOME_AUTIS->setText(QStringLiteral("MARIO ROSSI"));

    // The numbering runs out under the locks, its stage in the status bar;
    // the status is restored afterwards.
    modifica(tab_mag, 1, {{"NUM_ULT_DG", 999999}});
    servizi.prompts.calls.clear();
    QString stato;
    servizi.prompts.onCall = [&](const ui::PromptCall &) { stato = f->SB_INFO->panelText(0); };
    const QString prima = f->SB_INFO->panelText(0);
    f->ME_DATA->setDate(QDate(2025, 6, 13));
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    servizi.prompts.onCall = {};
    EXPECT_TRUE(messaggi().startsWith(QStringLiteral("ATTENZIONE !\n\nE' stato superato il limite max di 999999")))
        << messaggi().toStdString();
    EXPECT_EQ(stato, QStringLiteral(" Assegnazione Numero in corso."));
    EXPECT_EQ(f->SB_INFO->panelText(0), prima);
    EXPECT_TRUE(righe().isEmpty());
}

// The row checks name the row by its record in the work copy, a blank row
// inserted above included.
TEST_F(AutistiForm, DayListRowChecksNameTheRecord)
{
    auto clienti_prima = Ganci_lib().liste.clienti;
    auto lista_prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.clienti = [](Tabella &c) {
        c.Go(1);
        return 1;
    };
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    ui::openForm(FM_GESDIS);
    TFM_GESDIS *f = FM_GESDIS;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    enterField(f->ME_DATA, QStringLiteral("13062025"));
    press(f->ED_NOTE1, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_DIS;
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("D"));
    digitaCella(g, 0, QStringLiteral("NUMDOC"), QStringLiteral("7"));
    digitaCella(g, 1, QStringLiteral("TIPODOC"), QStringLiteral("L"));
    digitaCella(g, 1, QStringLiteral("CLIENTE"), QStringLiteral("x"));
    pump();
    g->goToRow(0, 0);
    press(g, Qt::Key_Insert, Qt::ControlModifier);
    pump();
    ASSERT_EQ(cella(g, 2, "CLIENTE"), QStringLiteral("Ferramenta Lodi"));
    press(g, Qt::Key_F9);
    servizi.prompts.calls.clear();
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    Ganci_lib().liste.clienti = clienti_prima;
    Ganci_lib().liste.lista = lista_prima;
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Numero documento non specificato o errato, alla Riga N° 3"));
    EXPECT_TRUE(righe().isEmpty());
}

// The assignment: two documents for MARIO ROSSI, saved with a day list (the
// credit note at 0); the outcome printed; F7 prints the route summed by
// article; then LUCA BIANCHI cannot take the invoice, and the day-list form
// only warns about it.
TEST_F(AutistiForm, AssignmentMakesTheDayListAndPrintsTheRoute)
{
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    ui::openForm(FM_GAASSFAT);
    ASSERT_NE(FM_GAASSFAT, nullptr);
    TFM_GAASSFAT *f = FM_GAASSFAT;
    showActive(f);
    const QStringList difetti = ui::layoutFaults(f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    EXPECT_EQ(f->ED_SIGLA_AUTI->text(), QStringLiteral("MR"));
    f->ME_DATA->setDate(QDate(2025, 6, 13));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_FAT;
    ASSERT_TRUE(g->hasFocus()) << messaggi().toStdString();
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(g, 0, QStringLiteral("NUMERO"), QStringLiteral("45"));
    digitaCella(g, 1, QStringLiteral("TIPODOC"), QStringLiteral("N"));
    digitaCella(g, 1, QStringLiteral("NUMERO"), QStringLiteral("45"));
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(cella(g, 0, "TGEN"), QStringLiteral("1.220,00"));
    EXPECT_EQ(cella(g, 1, "TGEN"), QString());
    EXPECT_EQ(cella(g, 1, "CLIENTE"), QStringLiteral("Ferramenta Lodi"));

    // The route of the driver in hand: VITE10 4 - 1 = 3, DADO8 2.
    press(g, Qt::Key_F9);
    press(f->ED_NOME_AUTIS, Qt::Key_F7);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString giro = pdf.testi.at(0);
    EXPECT_TRUE(giro.contains(QStringLiteral("AUTISTI - GIRI"))) << giro.toStdString();
    EXPECT_TRUE(giro.contains(QStringLiteral("MARIO ROSSI")));
    EXPECT_TRUE(giro.contains(QStringLiteral("VITE10"))) << giro.toStdString();
    EXPECT_TRUE(giro.contains(QStringLiteral("3,000"))) << giro.toStdString();
    EXPECT_TRUE(giro.contains(QStringLiteral("PZ 5,000"))) << giro.toStdString();

    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    EXPECT_EQ(messaggi(),
              QStringLiteral("Assegnazione documenti. Confermi ?|Memorizzo anche la Distinta del Giorno ?"));
    EXPECT_EQ(Record_vivi(autfattu), 2);
    EXPECT_EQ(righe(), QStringList({QStringLiteral("5 F45 c0 1220.00 0.00"), QStringLiteral("5 N45 c0 0.00 0.00")}));
    EXPECT_EQ(contatore(), 5);
    ASSERT_EQ(pdf.testi.size(), 2);
    EXPECT_TRUE(pdf.testi.at(1).contains(QStringLiteral("Carico il documento nella Distinta n° 5 del 13.06.2025")))
        << pdf.testi.at(1).toStdString();

    // Loaded again: modify mode, the rows with their list's note, not editable.
    servizi.prompts.calls.clear();
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    EXPECT_TRUE(f->Modifica());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_EQ(cella(g, 0, "NOTE"), QStringLiteral("Documento già caricato nella Distinta n° 5 del 13.06.2025"));
    EXPECT_FALSE(g->canEdit(1, QStringLiteral("NUMERO")));
    press(f->ED_NOME_AUTIS, Qt::Key_F4);
    pump();

    // The other driver: the invoice is MARIO ROSSI's.
    enterField(f->ED_NOME_AUTIS, QStringLiteral("LUCA BIANCHI"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    servizi.prompts.calls.clear();
    auto lista_prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(g, 0, QStringLiteral("NUMERO"), QStringLiteral("45"));
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Documento già assegnato all'Autista MARIO ROSSI"));
    Ganci_lib().liste.lista = lista_prima;
    press(f->DBG_FAT, Qt::Key_F9);
    f->close();
    pump();

    // The day list only warns: the invoice on list 5 goes on a new one too.
    servizi.prompts.calls.clear();
    ui::openForm(FM_GESDIS);
    TFM_GESDIS *d = FM_GESDIS;
    showActive(d);
    enterField(d->ED_NOME_AUTIS, QStringLiteral("LUCA BIANCHI"));
    press(d->ED_NOME_AUTIS, Qt::Key_F9);
    digitaCella(d->DBG_DIS, 0, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(d->DBG_DIS, 0, QStringLiteral("NUMDOC"), QStringLiteral("45"));
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Documento già caricato nella Distinta n° 5 del 13.06.2025"));
    EXPECT_EQ(cella(d->DBG_DIS, 0, "CLIENTE"), QStringLiteral("Ferramenta Lodi"));
}

// A number the assignment does not find opens its kind's own list: the
// invoices as "Documenti" with the causal, the customer and the total, the
// DDTs as "DDT" with the customer or supplier; the document chosen fills
// the row.
TEST_F(AutistiForm, AnUnknownNumberOpensTheAssignmentLists)
{
    auto lista_prima = Ganci_lib().liste.lista;
    QStringList liste;
    Ganci_lib().liste.lista = [&liste](Tabella &t, const Parametri_lista &p) {
        QStringList colonne;
        for (const Colonna_lista_generica &c : p.colonne) {
            const std::string campo = c.campo.toStdString();
            const QString valore = c.calcolo            ? c.calcolo(t)
                                   : c.campo == u"DATA" ? t.GetDate(campo).toString(QStringLiteral("dd.MM.yyyy"))
                                                        : t.GetTrimString(campo).trimmed();
            colonne << c.didascalia + u'=' + valore;
        }
        liste << p.titolo + QStringLiteral(": ") + colonne.join(u',');
        return int(t.RecNo());
    };
    ui::openForm(FM_GAASSFAT);
    TFM_GAASSFAT *f = FM_GAASSFAT;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_FAT;
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(g, 0, QStringLiteral("NUMERO"), QStringLiteral("99"));
    digitaCella(g, 1, QStringLiteral("TIPODOC"), QStringLiteral("D"));
    digitaCella(g, 1, QStringLiteral("NUMERO"), QStringLiteral("8"));
    pump();
    Ganci_lib().liste.lista = lista_prima;
    EXPECT_EQ(liste, QStringList({QStringLiteral("Documenti: Numero=45,Data=10.06.2025,Causale=Vendita,MMCC=3,SSSS=12,"
                                                 "Cliente=Ferramenta Lodi,Totale Documento=1.220,00"),
                                  QStringLiteral("DDT: Numero=7,Data=11.06.2025,Causale=Vendita,MMCC=3,SSSS=12,"
                                                 "Cli/For=Ferramenta Lodi")}));
    EXPECT_EQ(cella(g, 0, "NUMERO"), QStringLiteral("45"));
    EXPECT_EQ(cella(g, 0, "TGEN"), QStringLiteral("1.220,00"));
    EXPECT_EQ(cella(g, 1, "NUMERO"), QStringLiteral("7"));
    EXPECT_EQ(cella(g, 1, "CLIENTE"), QStringLiteral("Ferramenta Lodi"));
    EXPECT_EQ(messaggi(), QString());
}

// The outcome of a save with a day list lists every row of the grid: a
// stored assignment marked for removal too, with no outcome.
TEST_F(AutistiForm, TheOutcomeListsAMarkedRowToo)
{
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    ui::openForm(FM_GAASSFAT);
    TFM_GAASSFAT *f = FM_GAASSFAT;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_FAT;
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(g, 0, QStringLiteral("NUMERO"), QStringLiteral("45"));
    press(g, Qt::Key_F9);
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    ASSERT_EQ(Record_vivi(autfattu), 1) << messaggi().toStdString();

    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    g->goToRow(0, 0);
    press(g, Qt::Key_Delete);
    digitaCella(g, 1, QStringLiteral("TIPODOC"), QStringLiteral("D"));
    digitaCella(g, 1, QStringLiteral("NUMERO"), QStringLiteral("7"));
    press(g, Qt::Key_F9);
    f->ME_DATA->setDate(QDate(2025, 6, 13));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDYES};
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << messaggi().toStdString();
    const QString t = pdf.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Carico il documento nella Distinta n° 5 del 13.06.2025")))
        << t.toStdString();
    // Invoice 45 of 10.06.2025, removed, on its own line.
    EXPECT_TRUE(t.contains(QStringLiteral("10.06.2025"))) << t.toStdString();
    EXPECT_EQ(Record_vivi(autfattu), 1);
}

// The templates shipped in the models area print what the built-in layouts
// print: the day list with its labels filled (driver, notes) and the sums,
// the route grouped by driver with the sums per unit.
TEST_F(AutistiForm, TheShippedTemplatesPrint)
{
    Modelli_prova modelli({Modello_distinta_autisti, Modello_giro_autisti, Modello_assegnazione_autisti});
    ASSERT_TRUE(modelli.copiati);
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    Dati_distinta d;
    d.numero = 12;
    d.data = QDate(2025, 6, 13);
    d.sigla = QStringLiteral("MR");
    d.nome = QStringLiteral("MARIO ROSSI");
    d.note1 = QStringLiteral("CONSEGNE ENTRO LE 12");
    Riga_distinta fattura, nota;
    fattura.doc = {QStringLiteral("F"), 45, QDate(2025, 6, 10), 1, 3, 12, QStringLiteral("Ferramenta Lodi"), {}, 1220};
    fattura.saldo = 1000;
    fattura.saldoqel = 720;
    nota.doc = {QStringLiteral("N"), 45, QDate(2025, 6, 12), 2, 3, 12, QStringLiteral("Ferramenta Lodi"), {}, -244};
    ASSERT_TRUE(Stampa_distinta_autisti(ditta, d, {fattura, nota}));
    std::vector<Riga_giro> giro{{QStringLiteral("MARIO ROSSI"), QStringLiteral("MR"), QStringLiteral("DADO8"),
                                 QStringLiteral("Dado 8 mm"), QStringLiteral("PZ"), 2},
                                {QStringLiteral("MARIO ROSSI"), QStringLiteral("MR"), QStringLiteral("OLIO"),
                                 QStringLiteral("Olio"), QStringLiteral("LT"), 1.5},
                                {QStringLiteral("LUCA BIANCHI"), QStringLiteral("LB"), QStringLiteral("VITE10"),
                                 QStringLiteral("Vite 10 mm"), QStringLiteral("PZ"), 3}};
    ASSERT_TRUE(Stampa_giro_autisti(ditta, giro));
    ASSERT_EQ(pdf.testi.size(), 2);
    const QString lista = pdf.testi.at(0);
    for (const char *atteso : {"Magazzini Riuniti", "RIEPILOGO DISTINTA", "N° 12 DEL 13.06.2025", "Autista MARIO ROSSI",
                               "ANNOTAZIONI", "CONSEGNE ENTRO LE 12"})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(atteso))) << atteso << "\n" << lista.toStdString();
    // Nothing printed over anything else: the driver's name and the page
    // number stand apart.
    EXPECT_EQ(Parole_sovrapposte(pdf.file(0)), QStringList());
    EXPECT_EQ(Parole_sovrapposte(pdf.file(1)), QStringList());
    // The lines as printed, blanks collapsed.
    const auto righe_pdf = [](const QString &testo) {
        QStringList r;
        for (const QString &l : testo.split(u'\n'))
            if (!l.simplified().isEmpty())
                r << l.simplified();
        return r;
    };
    // 1,220.00 - 244.00 = 976.00 of documents; 720.00 open; 1,000.00 collected.
    const QStringList l = righe_pdf(lista);
    EXPECT_TRUE(l.contains(QStringLiteral("F 45 10.06.2025 3 12 Ferramenta Lodi 1.220,00 720,00 1.000,00")))
        << lista.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("N 45 12.06.2025 3 12 Ferramenta Lodi -244,00 0,00 0,00")));
    EXPECT_TRUE(l.contains(QStringLiteral("Totali 976,00 720,00 1.000,00")));
    // One page per driver, each numbered from 1; one line per unit in the
    // route's order: 2 PZ then 1,5 LT for MARIO ROSSI, 3 PZ for LUCA BIANCHI.
    const QString pagine = pdf.testi.at(1);
    const QStringList g = righe_pdf(pagine);
    EXPECT_EQ(g.filter(QStringLiteral("Totali per Unita' di Misura")),
              QStringList({QStringLiteral("Totali per Unita' di Misura PZ 2,000"),
                           QStringLiteral("Totali per Unita' di Misura PZ 3,000")}))
        << pagine.toStdString();
    const qsizetype piede = g.indexOf(QStringLiteral("Totali per Unita' di Misura PZ 2,000"));
    ASSERT_GE(piede, 0);
    ASSERT_LT(piede + 1, g.size());
    EXPECT_EQ(g.at(piede + 1), QStringLiteral("LT 1,500")) << pagine.toStdString();
    EXPECT_EQ(g.filter(QStringLiteral("Pag. ")),
              QStringList({QStringLiteral("Pag. 1 di 1"), QStringLiteral("Pag. 1 di 1")}));
    EXPECT_EQ(pagine.count(QStringLiteral("AUTISTI - GIRI")), 2);
}

// A free row without a number takes its document from the customer's open
// items, by date then number; the credit note item chosen enters with its
// amount negative and its collected amount locked.
TEST_F(AutistiForm, AFreeRowTakesAnOpenItem)
{
    Scadenza_autisti(25000044, "N", 1, 61, 44, QDate(2025, 6, 3));
    Scadenza_autisti(25000043, "F", 0, 99, 43, QDate(2025, 6, 2), "S"); // paid
    auto clienti_prima = Ganci_lib().liste.clienti;
    auto lista_prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.clienti = [](Tabella &c) {
        c.Go(1);
        return 1;
    };
    QStringList liste;
    Ganci_lib().liste.lista = [&liste](Tabella &t, const Parametri_lista &p) {
        QStringList righe;
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            righe << t.GetTrimString("TIPO") + QString::number(t.GetLong("NUMERO")) + u' ' + t.GetTrimString("IMPOTXT");
        }
        liste << p.titolo + QStringLiteral(": ") + righe.join(u',');
        t.Go(1);
        return 1;
    };
    ui::openForm(FM_GESDIS);
    TFM_GESDIS *f = FM_GESDIS;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_DIS;
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("L"));
    digitaCella(g, 0, QStringLiteral("CLIENTE"), QStringLiteral("x"));
    pump();
    EXPECT_EQ(liste, QStringList({QStringLiteral("Lista Documenti: N44 61,00,F45 1.220,00")}));
    EXPECT_EQ(cella(g, 0, "TIPODOC"), QStringLiteral("N"));
    EXPECT_EQ(cella(g, 0, "NUMDOC").trimmed(), QStringLiteral("44"));
    EXPECT_EQ(cella(g, 0, "TGEN"), QStringLiteral("-61,00"));
    EXPECT_EQ(cella(g, 0, "CLIENTE"), QStringLiteral("Ferramenta Lodi"));
    EXPECT_FALSE(g->canEdit(1, QStringLiteral("SALDO")));
    EXPECT_EQ(f->LB_D_VTOTFAT->text(), QStringLiteral("-61,00"));
    Ganci_lib().liste.clienti = clienti_prima;
    Ganci_lib().liste.lista = lista_prima;
}

// A posted row is frozen: no cell can be edited and Delete does not mark it;
// F7 on its registration number, confirmed, clears the posting, and the save
// stores that.
TEST_F(AutistiForm, APostedRowIsRestoredWithF7)
{
    aggiungi(giordist,
             {{"NUMERO", 4}, {"DATA", QDate(2025, 6, 13)}, {"SIGLA_AUTI", "MR"}, {"NOME_AUTIS", "MARIO ROSSI"}});
    aggiungi(giodimov, {{"NUMERO", 4},
                        {"DATA", QDate(2025, 6, 13)},
                        {"NUMDOC", 45},
                        {"DATADOC", QDate(2025, 6, 10)},
                        {"CODCAUSA", 1},
                        {"MMCC", 3},
                        {"SSSS", 12},
                        {"CLIENTE", "Ferramenta Lodi"},
                        {"TGEN", 1220},
                        {"SALDO", 1220},
                        {"TIPODOC", "F"},
                        {"CONTABILIZ", 1},
                        {"NUM_REG", 77},
                        {"DATA_REG", QDate(2025, 6, 20)}});
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    ui::openForm(FM_GESDIS);
    TFM_GESDIS *f = FM_GESDIS;
    showActive(f);
    enterField(f->AE_NUMERO, QStringLiteral("4"));
    enterField(f->ME_DATA, QStringLiteral("13062025"));
    pump();
    ASSERT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica")) << messaggi().toStdString();
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_DIS;
    g->goToRow(0, 11);
    pump();
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** CONTABILIZZATO ****"));
    for (const char *campo : {"TIPODOC", "NUMDOC", "CAUSALE", "SALDO"})
        EXPECT_FALSE(g->canEdit(1, QString::fromLatin1(campo))) << campo;
    press(g, Qt::Key_Delete);
    pump();
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** CONTABILIZZATO ****"));
    servizi.prompts.answers = {ui::IDYES};
    press(g, Qt::Key_F7);
    pump();
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\nRipristino Incasso Documento Contabilizzato.\n\nConfermi ?"));
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QString());
    EXPECT_EQ(cella(g, 0, "NUM_REG"), QString());
    press(g, Qt::Key_F9);
    servizi.prompts.calls.clear();
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    ASSERT_EQ(messaggi(), QString());
    giodimov.Refresh();
    giodimov.Go(1);
    EXPECT_EQ(giodimov.GetLong("CONTABILIZ"), 0);
    EXPECT_EQ(giodimov.GetLong("NUM_REG"), 0);
    EXPECT_FALSE(giodimov.GetDate("DATA_REG").isValid());
    EXPECT_DOUBLE_EQ(giodimov.GetDouble("SALDO"), 1220);
}

// The day list's colours: removed $00CAD5FB, posted $00C6E8FF, the balance
// of an invoice or note with open items $0000FFFF; the hidden columns carry
// their captions.
TEST_F(AutistiForm, DayListColoursAndHiddenColumns)
{
    ui::openForm(FM_GESDIS);
    TFM_GESDIS *f = FM_GESDIS;
    showActive(f);
    ui::WorkGrid *g = f->DBG_DIS;
    using Valori = std::vector<std::pair<const char *, QVariant>>;
    const auto riga = [](Valori valori) {
        return [valori](const QString &campo) {
            for (const auto &[nome, valore] : valori)
                if (campo == QLatin1String(nome))
                    return valore;
            return QVariant();
        };
    };
    EXPECT_EQ(g->rowColor(riga({{"ELIMINATO", 1}, {"CONTABILIZ", 1}})).name(), QStringLiteral("#fbd5ca"));
    EXPECT_EQ(g->rowColor(riga({{"CONTABILIZ", 1}})).name(), QStringLiteral("#ffe8c6"));
    EXPECT_FALSE(g->rowColor(riga({})).isValid());
    struct Caso
    {
        const char *tipo;
        int sesca;
        const char *campo;
        bool giallo;
    };
    for (const Caso &c :
         {Caso{"F", 1, "SALDOQEL", true}, Caso{"N", 1, "SALDOQEL", true}, Caso{"D", 1, "SALDOQEL", false},
          Caso{"F", 0, "SALDOQEL", false}, Caso{"F", 1, "SALDO", false}}) {
        const QColor col = g->cellColor(QString::fromLatin1(c.campo),
                                        riga({{"TIPODOC", QString::fromLatin1(c.tipo)}, {"SESCA", c.sesca}}));
        EXPECT_EQ(col.isValid() ? col.name() : QString(), c.giallo ? QStringLiteral("#ffff00") : QString())
            << c.tipo << c.sesca << c.campo;
    }
    QStringList nascoste;
    for (const ui::GridColumn &c : g->gridModel()->columns())
        if (!c.visible)
            nascoste << c.field + QStringLiteral("=") + c.caption;
    EXPECT_EQ(nascoste, (QStringList{QStringLiteral("ELIMINATO="), QStringLiteral("CONTABILIZ="),
                                     QStringLiteral("SESCA=Se scadenze")}));
}

// The day list's grid commands wait for the edit to end: while a cell is
// typed F9 stays in the grid; Esc ends it and then Delete marks, F9 leaves.
// The band is navy with white bold text inside the grid, money green with
// black text outside; the row box counts the rows; Down on the last row goes
// on to a new row, on its kind.
TEST_F(AutistiForm, DayListCommandsWaitForTheEditToEnd)
{
    ui::openForm(FM_GESDIS);
    TFM_GESDIS *f = FM_GESDIS;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    enterField(f->ME_DATA, QStringLiteral("13062025"));
    ui::WorkGrid *g = f->DBG_DIS;
    const auto banda = [g] {
        return QStringLiteral("%1 %2 %3")
            .arg(g->bandColor().name(), g->bandTextColor().name(), g->bandBold() ? u"bold" : u"normal");
    };
    EXPECT_EQ(banda(), QStringLiteral("#c0dcc0 #000000 normal"));
    EXPECT_TRUE(f->Modifica_finita());
    press(f->ED_NOTE1, Qt::Key_F9);
    ASSERT_TRUE(g->hasFocus()) << messaggi().toStdString();
    EXPECT_EQ(banda(), QStringLiteral("#000080 #ffffff bold"));
    EXPECT_EQ(g->bands().at(0).caption, QStringLiteral(" Documenti"));
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("D"));
    digitaCella(g, 0, QStringLiteral("NUMDOC"), QStringLiteral("7"));
    digitaCella(g, 1, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(g, 1, QStringLiteral("NUMDOC"), QStringLiteral("45"));
    ASSERT_EQ(messaggi(), QString());
    ASSERT_EQ(g->rowCount(), 2);
    g->goToRow(0, 0);
    pump();
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   1 di    2"));

    // Typing the collected amount: F9 and Delete wait.
    const int saldo = g->columnByName(QStringLiteral("DBG_DISSALDO"));
    g->goToRow(1, saldo);
    press(g, Qt::Key_Space);
    ASSERT_TRUE(g->editorOpen());
    EXPECT_FALSE(f->Modifica_finita());
    press(QApplication::focusWidget(), Qt::Key_F9);
    pump();
    EXPECT_TRUE(g->editorOpen());
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_CORPO);
    press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(g->editorOpen());
    EXPECT_TRUE(f->Modifica_finita());
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   2 di    2"));

    // Down on the last row: a blank row, on its kind; on that blank row
    // Down adds no other.
    press(g, Qt::Key_Down);
    pump();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(g->currentIndex().column(), 0);
    EXPECT_EQ(f->LB_D_RIGA->text(), QStringLiteral("   3 di    3"));
    g->goToRow(2, saldo);
    press(g, Qt::Key_Down);
    pump();
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentIndex().column(), 0);
    g->goToRow(1, 0);

    // Marked and restored; 1,220.00 leaves the total and comes back.
    press(g, Qt::Key_Delete);
    pump();
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QStringLiteral("**** ELIMINATO ****"));
    EXPECT_EQ(f->LB_D_VTOTFAT->text(), QString());
    press(g, Qt::Key_Delete);
    pump();
    EXPECT_EQ(f->LB_D_ELIMINATO->text(), QString());
    EXPECT_EQ(f->LB_D_VTOTFAT->text(), QStringLiteral("1.220,00"));

    press(g, Qt::Key_F9);
    pump();
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_DATI);
    EXPECT_TRUE(f->ED_NOME_AUTIS->hasFocus());
    EXPECT_EQ(banda(), QStringLiteral("#c0dcc0 #000000 normal"));
    EXPECT_EQ(g->currentIndex().column(), 0);
    EXPECT_EQ(g->bands().at(0).caption,
              QStringLiteral(" Dettaglio Distinta - Premere il tasto F9 per accedere alla pagina del dettaglio"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    EXPECT_EQ(g->bands().at(0).caption,
              QStringLiteral(" Dettaglio Distinta - Premere il tasto F9 per ritornare nella pagina iniziale"));

    // Enter on an empty kind makes it F and moves to the number; Enter on no
    // number opens the invoices' list: the credit note chosen (record 2)
    // enters at -244.00, 1,220.00 - 244.00 = 976.00.
    g->goToRow(2, 0);
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(cella(g, 2, "TIPODOC"), QStringLiteral("F"));
    EXPECT_EQ(g->currentIndex().column(), g->columnByName(QStringLiteral("DBG_DISNUMDOC")));
    int scelte = 0;
    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = [&scelte](Parametri_lista_documenti &) {
        return scelte++ == 0 ? 2 : 0;
    };
    press(g, Qt::Key_Return);
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = nullptr;
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(cella(g, 2, "TIPODOC"), QStringLiteral("N"));
    EXPECT_EQ(cella(g, 2, "TGEN"), QStringLiteral("-244,00"));
    EXPECT_EQ(f->LB_D_VTOTFAT->text(), QStringLiteral("976,00"));
    EXPECT_EQ(messaggi(), QString());
}

// Ctrl+Del removes a loaded assignment from the grid and its key from the
// list, and the save deletes the stored record; the route of a transport document sums per unit, an empty unit
// shown as NULLA.
TEST_F(AutistiForm, AssignmentCtrlDelAndTheRoutePerUnit)
{
    aggiungi(articoli, {{"CODICE", "SACCO"}, {"DESC", "Sacco cemento"}});
    aggiungi(articoli, {{"CODICE", "NASTRO"}, {"DESC", "Nastro"}});
    for (auto [a, um, q] : {std::tuple{"SACCO", "KG", 25.0}, std::tuple{"NASTRO", "", 2.0}})
        aggiungi(bolmov, {{"NUMERO", 7},
                          {"DATA", QDate(2025, 6, 11)},
                          {"CODCAUSA", 1},
                          {"TIPO", "A"},
                          {"ARTICOLO", a},
                          {"DESC", QStringLiteral("Articolo ") + QString::fromLatin1(a)},
                          {"UM", um},
                          {"QTA", q}});
    Stampe_pdf pdf(Sessione_corrente().Area_comune_2);
    ui::openForm(FM_GAASSFAT);
    TFM_GAASSFAT *f = FM_GAASSFAT;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_FAT;
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("F"));
    digitaCella(g, 0, QStringLiteral("NUMERO"), QStringLiteral("45"));
    digitaCella(g, 1, QStringLiteral("TIPODOC"), QStringLiteral("D"));
    digitaCella(g, 1, QStringLiteral("NUMERO"), QStringLiteral("7"));
    ASSERT_EQ(messaggi(), QString());
    press(g, Qt::Key_F9);
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    ASSERT_EQ(Record_vivi(autfattu), 2) << messaggi().toStdString();
    EXPECT_TRUE(righe().isEmpty());

    // Loaded again; the invoice goes with Ctrl+Del.
    servizi.prompts.calls.clear();
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    ASSERT_TRUE(f->Modifica());
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ASSERT_EQ(g->rowCount(), 2);
    g->goToRow(cella(g, 0, "TIPODOC") == u"F" ? 0 : 1, 0);
    press(g, Qt::Key_Delete, Qt::ControlModifier);
    pump();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(cella(g, 0, "TIPODOC"), QStringLiteral("D"));
    EXPECT_FALSE(f->Chiavi().contains(QStringLiteral("F    45")));
    EXPECT_TRUE(f->Chiavi().contains(QStringLiteral("D     7")));

    // The route of what is left: DADO8 3 PZ, SACCO 25 KG, NASTRO 2 without a unit.
    press(g, Qt::Key_F9);
    press(f->ED_NOME_AUTIS, Qt::Key_F7);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1);
    QStringList linee;
    for (const QString &l : pdf.testi.at(0).split(u'\n'))
        if (!l.simplified().isEmpty())
            linee << l.simplified();
    // One line per unit, in the route's order of the articles.
    const qsizetype piede = linee.indexOf(QStringLiteral("Totali per Unita' di Misura PZ 3,000"));
    ASSERT_GE(piede, 0) << pdf.testi.at(0).toStdString();
    EXPECT_EQ(linee.mid(piede + 1, 2), QStringList({QStringLiteral("NULLA 2,000"), QStringLiteral("KG 25,000")}))
        << pdf.testi.at(0).toStdString();

    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    press(f->ED_NOME_AUTIS, Qt::Key_F10);
    pump();
    autfattu.Refresh();
    QStringList rimasti;
    for (uint32_t r = 1; r <= autfattu.RecCount(); ++r) {
        autfattu.Go(r);
        if (!autfattu.IsDeleted())
            rimasti << autfattu.GetTrimString("TIPODOC") + QString::number(autfattu.GetLong("NUMERO"));
    }
    EXPECT_EQ(rimasti, QStringList({QStringLiteral("D7")})) << messaggi().toStdString();
}

// The customer of a free row comes from the generic "Clienti" list, its
// columns those of the assignment; the choice fills the account and name.
TEST_F(AutistiForm, AFreeAssignmentTakesItsCustomerFromTheClientiList)
{
    auto lista_prima = Ganci_lib().liste.lista;
    QStringList viste;
    Ganci_lib().liste.lista = [&viste](Tabella &t, const Parametri_lista &p) {
        QStringList colonne;
        for (const Colonna_lista_generica &c : p.colonne)
            colonne << c.campo;
        viste << p.titolo + QStringLiteral(": ") + colonne.join(u',');
        for (uint32_t r = 1; r <= t.RecCount(); ++r) {
            t.Go(r);
            if (t.GetTrimString("RAG_SOC") == u"Ferramenta Lodi")
                return int(r);
        }
        return 0;
    };
    ui::openForm(FM_GAASSFAT);
    TFM_GAASSFAT *f = FM_GAASSFAT;
    showActive(f);
    enterField(f->ED_NOME_AUTIS, QStringLiteral("MARIO ROSSI"));
    press(f->ED_NOME_AUTIS, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_FAT;
    digitaCella(g, 0, QStringLiteral("TIPODOC"), QStringLiteral("L"));
    digitaCella(g, 0, QStringLiteral("NUMERO"), QStringLiteral("5"));
    digitaCella(g, 0, QStringLiteral("CLIENTE"), QStringLiteral("ferr"));
    pump();
    Ganci_lib().liste.lista = lista_prima;
    EXPECT_EQ(viste, QStringList({QStringLiteral("Clienti: RAG_SOC,MMCC,SSSS,COD_PARTIV,COD_FISCAL,LOCALITA")}));
    EXPECT_EQ(cella(g, 0, "CLIENTE"), QStringLiteral("Ferramenta Lodi"));
    EXPECT_FALSE(cella(g, 0, "MMCC").trimmed().isEmpty());
}
