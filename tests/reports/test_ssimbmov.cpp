// The packaging movement list on the real widgets: one row per movement
// (a header missing in IMBMOV still listed, its document blank), the lines
// of the row under the cursor, the orderings, the number and date ranges as
// typed, the types, the previous year by its button, the detailed print
// read back from its PDF. Figures worked by hand from the fixture.

#include "reports/imballi_officina/u_ssimbmov.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "selezioni/lista_selezione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// 2025: 1 10.01 E 1/7 (document 15): CAS 10, PAL 2; 2 05.02 U 1/8 (16): CAS 3;
// 3 20.03 V 1/7, no header: PAL 1. 2024: 9 20.12 E 1/7 (30): CAS 8, the
// customer named in that year as "Rossi Mario 2024".
struct Ambiente
{
    // Members are built in the order written and destroyed in reverse: the form, declared last, is
    // gone before the services, the area, the folder and the print capture that were there when it
    // was made.
    ui::ScriptedServices servizi;
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir cartella;
    // Takes the path of cartella in its initializer, so cartella has to stay declared above it.
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSIMBMOV> f;

    // Fills the tables of both years first and opens the form last. Only EXPECT_ checks can stand
    // directly in this body: a fatal ASSERT_ contains a return with a value expression, which a
    // constructor cannot compile.
    Ambiente()
    {
        // VORN_SOURCE_DIR has to expand to a string literal, since it is joined to "/models" at
        // compile time.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella clienti, imballi, ditta;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(imballi, QStringLiteral("IMBALLI"));
        apriTabella(ditta, QStringLiteral("DITTA"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI IMBALLAGGI")}});
        // Customer 8 goes in before customer 7, so a list ordered by customer cannot get its order
        // from the order of the records.
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("Verdi spa")}});
        // The name is split over two fields. The movement list shows both, in capitals, as ROSSI
        // MARIO, while the customer label of the form shows RAG_SOC alone, as Rossi.
        aggiungi(
            clienti,
            {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("Rossi")}, {"DE_AGG1", QStringLiteral("Mario")}});
        aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")}, {"IMBALLO", QStringLiteral("Cassa")}});
        aggiungi(imballi, {{"CODICE", QStringLiteral("PAL")}, {"IMBALLO", QStringLiteral("Pallet")}});
        // One packaging line with the data of its movement repeated on it. A numdoc of 0 means
        // that the movement gets no record in IMBMOV.
        struct Riga
        {
            int numero;
            QDate data;
            const char *tipo;
            int ssss;
            const char *imballo;
            int qta, numdoc;
        };
        // Writes one year's lines to the folder given, and derives the headers from them. The
        // lines of a movement must be next to each other, or a second header would be added for
        // it. The ASSERT_ checks can be used here because the lambda returns nothing; a failure
        // leaves the lambda only, and the constructor goes on.
        const auto scrivi = [](const QString &cartella, std::initializer_list<Riga> righe) {
            Tabella imbdet(QStringLiteral("IMBDET")), imbmov(QStringLiteral("IMBMOV"));
            ASSERT_TRUE(Apri_file_tabella(imbdet, false, QStringLiteral("IMBDET.DBF"), {}, cartella, true));
            ASSERT_TRUE(Apri_file_tabella(imbmov, false, QStringLiteral("IMBMOV.DBF"), {}, cartella, true));
            int ultimo = 0;
            for (const Riga &r : righe) {
                aggiungi(imbdet, {{"NUMERO", r.numero},
                                  {"DATA", r.data},
                                  {"TIPO", QString::fromLatin1(r.tipo)},
                                  {"MMCC", 1},
                                  {"SSSS", r.ssss},
                                  {"IMBALLO", QString::fromLatin1(r.imballo)},
                                  {"QTA", r.qta}});
                // The header is written at the first line of a movement. For 1 CAS, 1 differs from
                // 0 and document 15 is above 0: a header. For 1 PAL the number is still 1: none.
                // For 3 the document is 0: none, so its line stays alone in IMBDET.
                if (r.numero != ultimo && r.numdoc > 0)
                    aggiungi(imbmov, {{"NUMERO", r.numero},
                                      {"DATA", r.data},
                                      {"MMCC", 1},
                                      {"SSSS", r.ssss},
                                      {"TIPO", QString::fromLatin1(r.tipo)},
                                      {"NUMDOC", r.numdoc},
                                      {"NOTE", QStringLiteral("consegna")}});
                ultimo = r.numero;
            }
        };
        scrivi(AreaDiLavoro::q(area.anno()), {{1, {2025, 1, 10}, "E", 7, "CAS", 10, 15},
                                              {1, {2025, 1, 10}, "E", 7, "PAL", 2, 15},
                                              {2, {2025, 2, 5}, "U", 8, "CAS", 3, 16},
                                              {3, {2025, 3, 20}, "V", 7, "PAL", 1, 0}});
        scrivi(AreaDiLavoro::q(area.anni.at(0)), {{9, {2024, 12, 20}, "E", 7, "CAS", 8, 30}});
        // That year's own customer record.
        Tabella clienti_prima(QStringLiteral("CLIENTI"));
        // The same customer code under another name: a list of 2024 that read the 2025 customers
        // would show ROSSI MARIO without the year.
        EXPECT_TRUE(Apri_file_tabella(clienti_prima, false, QStringLiteral("CLIENTI.DBF"), {},
                                      AreaDiLavoro::q(area.anni.at(0)), true));
        aggiungi(clienti_prima, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("Rossi Mario 2024")}});
        // Made only now, so that whatever the form reads while opening is the finished fixture.
        f = std::make_unique<TFM_SSIMBMOV>();
        f->show();
        pump();
    }
    // Runs the selection as it stands in the fields, with F10 on the print date. The outcome is
    // then read from Risultato(), the two grids or the prompts.
    void esegui()
    {
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    // Joins all the prompts shown so far, not just the latest, as text for a failed check. Checks
    // on the latest message use texts().last() instead.
    QString ultimo() const { return servizi.prompts.texts().join(u'|'); }
};

// Turns each row of a grid into one string, the displayed texts of the named fields separated by a
// space. Columns are found by field name, so their position in the grid does not matter. An empty
// cell still gets its separator: a blank last field leaves a space at the end of the string.
QStringList righe(Lista_selezione *l, const QStringList &campi)
{
    QStringList out;
    ui::DataGrid *g = l->griglia;
    for (int r = 0; r < g->model()->rowCount(); ++r) {
        QStringList celle;
        for (const QString &c : campi)
            celle << g->model()->index(r, l->Colonna(c)).data().toString();
        out << celle.join(u' ');
    }
    return out;
}

// The order here is the order of the words in the expected rows, not necessarily that of the
// columns on screen.
const QStringList kColonne{QStringLiteral("NUMERO"), QStringLiteral("DATA"),    QStringLiteral("DESCTIPO"),
                           QStringLiteral("SSSS"),   QStringLiteral("RAG_SOC"), QStringLiteral("NUMDOC")};

// One form goes through all the steps, and each starts from the state left by the one before:
// first run, cursor, detailed print, year before and back, new ordering.
TEST(Ssimbmov, MovementsWithTheirLinesOrdersAndYears)
{
    Ambiente a;
    TFM_SSIMBMOV &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // No default range.
    EXPECT_TRUE(f.AE_NUMEROINI->text().isEmpty());
    EXPECT_TRUE(f.ME_DATAINI->isEmptyDate());
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Movement 3 has no header, hence the space at the end of its row where the document number
    // would be.
    EXPECT_EQ(righe(f.Lista(), kColonne), (QStringList{QStringLiteral("1 10.01.2025 Carico Cliente 7 ROSSI MARIO 15"),
                                                       QStringLiteral("2 05.02.2025 Scarico Cliente 8 VERDI SPA 16"),
                                                       QStringLiteral("3 20.03.2025 Vendita 7 ROSSI MARIO ")}));
    EXPECT_EQ(f.Lista()->griglia->bands().at(0).caption, QStringLiteral(" Movimenti - Anno 2025"));
    const QStringList linee{QStringLiteral("IMBALLO"), QStringLiteral("DESCIMB"), QStringLiteral("QTA")};
    // Nothing has moved the cursor yet: after a run the lines shown are those of the first
    // movement.
    EXPECT_EQ(righe(f.Dettaglio(), linee),
              (QStringList{QStringLiteral("CAS Cassa 10"), QStringLiteral("PAL Pallet 2")}));
    // Row 2 counted from 0 is movement 3, whose only line is one pallet.
    f.Lista()->griglia->setCurrentIndex(f.Lista()->griglia->model()->index(2, 0));
    pump();
    EXPECT_EQ(righe(f.Dettaglio(), linee), QStringList{QStringLiteral("PAL Pallet 1")});
    // TB_GIU leads to the year before and TB_SU back up; from 2025 only the first is offered.
    EXPECT_TRUE(f.TB_GIU->isVisible());
    EXPECT_FALSE(f.TB_SU->isVisible());
    EXPECT_FALSE(f.TB_MODIFICA->isVisible());

    // The detailed print: each movement with its lines.
    press(f.Lista()->griglia, Qt::Key_F4);
    // Index 1 is the detailed list. It is chosen after F4 and followed by a new run, before the
    // print button is pressed.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.esegui();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = a.stampe.testi.at(0);
    for (const char *atteso : {"LISTA MOVIMENTI IMBALLI", "Carico Cliente", "VERDI SPA", "Pallet",
                               "Ordine per : Numero e Data", "Anno 2025"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(atteso))) << atteso << "\n" << t.toStdString();
    // Movement 1's lines: 10 + 2 = 12.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totale movimento +12\\n")))) << t.toStdString();

    // The year before: its own movement; the ranges are not applied there.
    f.TB_GIU->click();
    pump();
    // The name ending in 2024 exists only in that year's CLIENTI, so it shows that the customers
    // are read from the year displayed.
    EXPECT_EQ(righe(f.Lista(), kColonne),
              QStringList{QStringLiteral("9 20.12.2024 Carico Cliente 7 ROSSI MARIO 2024 30")});
    EXPECT_TRUE(f.TB_SU->isVisible());
    f.TB_SU->click();
    pump();
    EXPECT_EQ(f.Lista()->griglia->model()->rowCount(), 3);

    // By customer, then date.
    press(f.Lista()->griglia, Qt::Key_F4);
    // Index 3 is customer and date. Customer 7 has movement 1 on 10.01 and 3 on 20.03, customer 8
    // has movement 2 on 05.02: hence 1, 3, 2, which differs from the order by number.
    f.CB_ORDINAMENTO->setCurrentIndex(3);
    a.esegui();
    EXPECT_EQ(righe(f.Lista(), {QStringLiteral("NUMERO")}),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
}

// A year whose folder lacks a table: the year chosen in the spinner names
// the check of the documents, the year buttons the check of the movements;
// both leave the year as it was.
TEST(Ssimbmov, AnIncompleteYearIsToldByWhoAsks)
{
    Ambiente a;
    TFM_SSIMBMOV &f = *a.f;
    // Fatal if the removal fails: with the table still there 2024 would be a complete year, and
    // nothing below would be tested.
    ASSERT_TRUE(QFile::remove(QDir(AreaDiLavoro::q(a.area.anni.at(0))).filePath(QStringLiteral("IMBDET.DBF"))));
    // The ending shared by both messages. What tells them apart is the words just before it,
    // documenti or movimenti.
    const QString fine = QStringLiteral(" del 2024.\n\nVerificare nella tabella \"Ditta Aree\" l'area corrispondente "
                                        "all'anno 2024.\n\nAnno non selezionato.");
    // Changing the value is enough to start the check, with no run needed. The spinner is then
    // expected back at 2025.
    f.dxSE_ANNO->setValue(2024);
    pump();
    ASSERT_FALSE(a.servizi.prompts.texts().isEmpty());
    EXPECT_TRUE(a.servizi.prompts.texts().last().endsWith(
        QStringLiteral("tabelle necessarie\nper il controllo dei documenti") + fine))
        << a.ultimo().toStdString();
    EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Prompts pile up over the test, so the count is taken before the click: the button must add
    // exactly one message.
    const qsizetype prima = a.servizi.prompts.texts().size();
    f.TB_GIU->click();
    pump();
    ASSERT_EQ(a.servizi.prompts.texts().size(), prima + 1);
    EXPECT_TRUE(
        a.servizi.prompts.texts().last().startsWith(QStringLiteral("ATTENZIONE !\n\nANNO selezionato : 2024\n")));
    EXPECT_TRUE(a.servizi.prompts.texts().last().endsWith(
        QStringLiteral("tabelle necessarie\nper il controllo dei movimenti") + fine))
        << a.servizi.prompts.texts().last().toStdString();
    // The refused year leaves the 2025 list loaded, rows and caption included.
    EXPECT_EQ(f.Lista()->griglia->model()->rowCount(), 3);
    EXPECT_EQ(f.Lista()->griglia->bands().at(0).caption, QStringLiteral(" Movimenti - Anno 2025"));
}

TEST(Ssimbmov, RangesTypesAndEmptyResults)
{
    Ambiente a;
    TFM_SSIMBMOV &f = *a.f;
    // Reads the grid anew at each call, so it can be used after every run. The numbers come in row
    // order, so the comparisons check the ordering too.
    const auto numeri = [&f] { return righe(f.Lista(), {QStringLiteral("NUMERO")}).join(u','); };
    struct Caso
    {
        const char *da, *a, *data_da, *data_a;
        const char *attesi;
    };
    // Only the start: from it on; only the end: from 1; only an end date:
    // up to it; a start date: from it.
    for (const Caso &c :
         {Caso{"2", "", "", "", "2,3"}, Caso{"", "2", "", "", "1,2"}, Caso{"", "", "", "31.01.2025", "1"},
          Caso{"", "", "01.02.2025", "", "2,3"}, Caso{"1", "3", "01.02.2025", "28.02.2025", "2"}}) {
        // F4 comes before the fields are filled again. All four are then written, with an empty
        // string where the case gives no limit, so that no limit of the previous case stays
        // behind.
        press(f.ME_DATAELAB, Qt::Key_F4);
        f.AE_NUMEROINI->setText(QString::fromLatin1(c.da));
        f.AE_NUMEROFIN->setText(QString::fromLatin1(c.a));
        f.ME_DATAINI->setText(QString::fromLatin1(c.data_da));
        f.ME_DATAFIN->setText(QString::fromLatin1(c.data_a));
        a.esegui();
        ASSERT_TRUE(f.Risultato()) << c.attesi << " " << a.ultimo().toStdString();
        // In the last case the numbers 1 to 3 admit all the movements and the dates of February
        // only the one of 05.02: both ranges apply together, leaving 2.
        EXPECT_EQ(numeri(), QString::fromLatin1(c.attesi)) << c.da << "-" << c.a << " " << c.data_da << "-" << c.data_a;
    }
    // Sales only; then the document number of movement 2.
    press(f.ME_DATAELAB, Qt::Key_F4);
    // Only CC_V stays ticked. Movement 3 is of 20.03, beyond the 28.02 typed in the last case, so
    // it is found only if that range no longer counts after F4.
    for (QCheckBox *x : {f.Selezione_tipo.CC_E, f.Selezione_tipo.CC_U, f.Selezione_tipo.CC_I, f.Selezione_tipo.CC_F,
                         f.Selezione_tipo.CC_B, f.Selezione_tipo.CC_N})
        x->setChecked(false);
    a.esegui();
    EXPECT_EQ(numeri(), QStringLiteral("3"));
    press(f.ME_DATAELAB, Qt::Key_F4);
    // Movement 2 is of type U, unticked for the run before: it is found only if that choice of
    // types does not hold it back here.
    f.AE_DOCUMENTO->setText(QStringLiteral("16"));
    a.esegui();
    EXPECT_EQ(numeri(), QStringLiteral("2"));
    press(f.ME_DATAELAB, Qt::Key_F4);
    f.AE_DOCUMENTO->setText(QStringLiteral("999"));
    a.esegui();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."));
    // No type ticked: the first phase fails, not an empty list.
    press(f.ME_DATAELAB, Qt::Key_F4);
    // This time CC_V is in the list too, so that no box at all is left ticked.
    for (QCheckBox *x : {f.Selezione_tipo.CC_E, f.Selezione_tipo.CC_U, f.Selezione_tipo.CC_V, f.Selezione_tipo.CC_I,
                         f.Selezione_tipo.CC_F, f.Selezione_tipo.CC_B, f.Selezione_tipo.CC_N})
        x->setChecked(false);
    a.esegui();
    EXPECT_FALSE(f.Risultato());
    // Only the beginning is compared; whatever the message adds after the blank line is left open.
    EXPECT_TRUE(a.servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti 1.\nFine Lavoro.\n\n")))
        << a.ultimo().toStdString();
}

// Enter walks the fields and goes back to the print date from the ordering
// and from the last type box.
TEST(Ssimbmov, EnterGoesBackToThePrintDate)
{
    Ambiente a;
    TFM_SSIMBMOV &f = *a.f;
    // The casts give the list a single element type: a braced list of pointers to different
    // classes cannot be deduced in a range for.
    for (QWidget *w : {static_cast<QWidget *>(f.CB_ORDINAMENTO), static_cast<QWidget *>(f.Selezione_tipo.CC_N)}) {
        w->setFocus();
        pump();
        press(w, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB) << w->objectName().toStdString();
    }
    f.ME_DATAELAB->setFocus();
    pump();
    press(f.ME_DATAELAB, Qt::Key_Return);
    pump();
    // Checks only that Enter leaves the print date, not which field comes next.
    EXPECT_NE(QApplication::focusWidget(), f.ME_DATAELAB);
}

// The printed heading names the number range when one is given, else the
// period; with the customer its name before the ordering. Another year
// reached with the buttons prints no range.
TEST(Ssimbmov, ThePrintedHeadingNamesTheNumbersBeforeThePeriod)
{
    Ambiente a;
    TFM_SSIMBMOV &f = *a.f;
    struct Caso
    {
        const char *da, *a, *data_da, *data_a;
        const char *intesta;
    };
    // The first two cases give dates as well as numbers, to show that the numbers win; the other
    // two give dates alone.
    for (const Caso &c : {Caso{"1", "3", "01.01.2025", "31.03.2025", "Numero dal 1 al 3 -  "},
                          Caso{"", "3", "", "31.03.2025", "Numero fino al 3 -  "},
                          Caso{"", "", "01.01.2025", "", "Periodo dal 01.01.2025 -  "},
                          Caso{"", "", "", "31.03.2025", "Periodo fino al 31.03.2025 -  "}}) {
        press(f.ME_DATAELAB, Qt::Key_F4);
        f.AE_NUMEROINI->setText(QString::fromLatin1(c.da));
        f.AE_NUMEROFIN->setText(QString::fromLatin1(c.a));
        f.ME_DATAINI->setText(QString::fromLatin1(c.data_da));
        f.ME_DATAFIN->setText(QString::fromLatin1(c.data_a));
        a.esegui();
        ASSERT_TRUE(f.Risultato()) << c.intesta << " " << a.ultimo().toStdString();
        f.TB_PRINT->click();
        pump();
        ASSERT_FALSE(a.stampe.testi.isEmpty()) << a.ultimo().toStdString();
        // Taken out of the list, not just read: the list is empty again, so the check above proves
        // at every turn that a new print was made.
        const QString t = a.stampe.testi.takeLast();
        // Trimming drops the spaces at the ends but keeps the dash, which must still follow the
        // range in the printed text.
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.intesta).trimmed())) << c.intesta << "\n" << t.toStdString();
        // With dates alone the period is what the heading should show, so the check that it is
        // absent is for the number cases only.
        if (QByteArray(c.da).isEmpty() && QByteArray(c.a).isEmpty())
            continue;
        EXPECT_FALSE(t.contains(QStringLiteral("Periodo"))) << t.toStdString();
    }
    // ROSSI's movements, then the year before: no range in the heading.
    press(f.ME_DATAELAB, Qt::Key_F4);
    f.AE_NUMEROINI->setText(QStringLiteral("1"));
    f.AE_NUMEROFIN->setText(QStringLiteral("3"));
    f.AE_MMCC->setText(QStringLiteral("1"));
    f.AE_SSSS->setText(QStringLiteral("7"));
    // The focus enters the code field and then leaves it for the print date, as when a user types
    // the customer. The label with the name is checked further down.
    f.AE_SSSS->setFocus();
    pump();
    f.ME_DATAELAB->setFocus();
    pump();
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_FALSE(a.stampe.testi.isEmpty());
    QString t = a.stampe.testi.takeLast();
    // The name as the lookup shows it.
    EXPECT_EQ(f.LB_D_CLIENTE->text().trimmed(), QStringLiteral("Rossi"));
    // The spaces around the dash may be one or more, since the gaps in text read back from a PDF
    // depend on the layout.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Cliente : Rossi +- +Ordine per : Numero e Data"))))
        << t.toStdString();
    f.TB_GIU->click();
    pump();
    // The row is movement 9, outside the range 1 to 3 typed above: the number range does not limit
    // the other year.
    ASSERT_EQ(f.Lista()->griglia->model()->rowCount(), 1);
    f.TB_PRINT->click();
    pump();
    ASSERT_FALSE(a.stampe.testi.isEmpty());
    t = a.stampe.testi.takeLast();
    EXPECT_FALSE(t.contains(QStringLiteral("Numero dal"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Anno 2024"))) << t.toStdString();
}

// Enter on a movement goes to its lines, Enter on the lines back.
TEST(Ssimbmov, EnterMovesBetweenTheMovementsAndTheirLines)
{
    Ambiente a;
    TFM_SSIMBMOV &f = *a.f;
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ui::DataGrid *lis = f.Lista()->griglia, *det = f.Dettaglio()->griglia;
    // A successful run leaves the focus on the movements, which is where the first Enter has to
    // start.
    EXPECT_TRUE(lis->hasFocus());
    press(lis, Qt::Key_Return);
    pump();
    EXPECT_TRUE(det->hasFocus());
    press(det, Qt::Key_Return);
    pump();
    EXPECT_TRUE(lis->hasFocus());
}

// A year reached with the buttons that has none of the selected
// movements: told, both grids emptied and disabled, the year buttons still
// usable; back to the selected year the list comes again.
TEST(Ssimbmov, AnEmptyYearFromTheButtonsKeepsTheButtons)
{
    Ambiente a;
    TFM_SSIMBMOV &f = *a.f;
    // Only sales stay ticked. The one movement of 2024 is of type E, so that year comes out empty:
    // the types still apply there, unlike the number and date ranges.
    for (QCheckBox *x : {f.Selezione_tipo.CC_E, f.Selezione_tipo.CC_U, f.Selezione_tipo.CC_I, f.Selezione_tipo.CC_F,
                         f.Selezione_tipo.CC_B, f.Selezione_tipo.CC_N})
        x->setChecked(false);
    a.esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(f.Lista()->griglia->model()->rowCount(), 1);
    f.TB_GIU->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nAnno : 2024\n\nNell'anno selezionato non esistono Movimenti."));
    EXPECT_EQ(f.Lista()->griglia->model()->rowCount(), 0);
    EXPECT_EQ(f.Dettaglio()->griglia->model()->rowCount(), 0);
    EXPECT_FALSE(f.Lista()->griglia->isEnabled());
    EXPECT_FALSE(f.Dettaglio()->griglia->isEnabled());
    // The caption does move to 2024 here, unlike with a year refused for a missing table.
    EXPECT_EQ(f.Lista()->griglia->bands().at(0).caption, QStringLiteral(" Movimenti - Anno 2024"));
    ASSERT_TRUE(f.TB_SU->isVisible());
    // The button names the year it leads to, not the one on display.
    EXPECT_EQ(f.TB_SU->text(), QStringLiteral(" Anno 2025"));
    f.TB_SU->click();
    pump();
    EXPECT_TRUE(f.Lista()->griglia->isEnabled());
    // Movement 3 alone, not all three: the choice of types has outlived the passage through the
    // empty year.
    EXPECT_EQ(righe(f.Lista(), {QStringLiteral("NUMERO")}), QStringList{QStringLiteral("3")});
    // The lines come back with the list, with no need to move the cursor.
    EXPECT_EQ(righe(f.Dettaglio(), {QStringLiteral("IMBALLO"), QStringLiteral("QTA")}),
              QStringList{QStringLiteral("PAL 1")});
}

} // namespace
