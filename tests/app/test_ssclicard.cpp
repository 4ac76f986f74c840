// The fidelity cards list reached from the main menu: the cards by state,
// the documents of every working year under each card (from the first
// issue date's year on), the duplicate year, the empty result, read back
// from the PDF.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "reports/schede/u_ssclicard.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Card 7 of 101/1 VERDI (issued 15.03.2025, 100 loaded, 28 used) is open;
// card 8 of 101/2 BIANCHI (issued 10.01.2024, 50 loaded, 50 used) closed.
// Documents of card 7: DDT 3 of 10.12.2024 (2024 area) 12, DDT 11 of
// 01.04.2025 20, return 4 of 02.04.2025 4 (printed -4); DDT 12 of a causal
// that does not move the card (5) is left out.
class ListaCard : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    void SetUp() override
    {
        // Comes first, since area is read a few lines below.
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella clicard, clienti, causamag, bolle, movmag, ditta;
        // The first pair is spelled out because it gives the list its type; the braces after it
        // are converted to that type.
        for (auto [t, n] : {std::pair{&clicard, "CLICARD"},
                            {&clienti, "CLIENTI"},
                            {&causamag, "CAUSAMAG"},
                            {&bolle, "BOLLE"},
                            {&movmag, "MOVMAG"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        // A company row that is already there stays as it is, since no check here depends on its
        // name.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        aggiungi(clienti, {{"MMCC", 101}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Verdi")}});
        aggiungi(clienti, {{"MMCC", 101}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi")}});
        // The CARD flag of the causal decides whether a document counts for the card: 1 does and 2
        // does not.
        aggiungi(causamag, {{"CODICE", 1}, {"CARD", 1}});
        aggiungi(causamag, {{"CODICE", 2}, {"CARD", 0}});
        // The totals agree with the documents below: used 12 + 20 - 4 = 28, left 100 - 28 = 72.
        // With 28 used out of 100 the card is open. Changing an amount below means changing these
        // totals as well.
        aggiungi(clicard, {{"MMCC", 101},
                           {"SSSS", 1},
                           {"NUMERO", 7},
                           {"DATAEMI", QDate(2025, 3, 15)},
                           {"TOTCAR", 100},
                           {"TOTUTI", 28},
                           {"TOTRES", 72},
                           {"NOTE", QStringLiteral("Card negozio")}});
        aggiungi(clicard, {{"MMCC", 101},
                           {"SSSS", 2},
                           {"NUMERO", 8},
                           {"DATAEMI", QDate(2024, 1, 10)},
                           {"TOTCAR", 50},
                           {"TOTUTI", 50},
                           {"TOTRES", 0}});
        // Adds a delivery note for customer 101/1 on card 7. The table is a parameter so that the
        // same fields can be written to the current year and to the 2024 area.
        const auto ddt = [](Tabella &t, int numero, const QDate &d, int causa, double imp) {
            aggiungi(t, {{"NUMERO", numero},
                         {"DATA", d},
                         {"CODCAUSA", causa},
                         {"MMCC", 101},
                         {"SSSS", 1},
                         {"NCARD", 7},
                         {"TIMP", imp}});
        };
        ddt(bolle, 11, QDate(2025, 4, 1), 1, 20);
        // Same card and customer, but causal 2. If it were counted, the total would be 33 and not
        // 28.
        ddt(bolle, 12, QDate(2025, 4, 3), 2, 5);
        // The return is stored as a positive 4 and gets its minus sign in the list. Its table
        // names the number, date and causal fields differently, so the helper above does not fit.
        aggiungi(movmag, {{"N_REGISTRA", 4},
                          {"DATA_REG", QDate(2025, 4, 2)},
                          {"CAUSALE", 1},
                          {"MMCC", 101},
                          {"SSSS", 1},
                          {"NCARD", 7},
                          {"TIMP", 4}});
        Tabella vecchie;
        // Opened by the path of the first year's area and not through the session, which stays on
        // the current year.
        vecchie.Apri_in(AreaDiLavoro::q(area->anni.at(0)), QStringLiteral("BOLLE.DBF"), {}, false, false);
        ddt(vecchie, 3, QDate(2024, 12, 10), 1, 12);
        // Closed before the list goes through the documents of that year.
        vecchie.Close();
    }
    void TearDown() override
    {
        if (FM_SSCLICARD)
            FM_SSCLICARD->close();
        // The closing is worked through before the menu is released.
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    // Returns the global window pointer, null when the menu entry did not open it; callers assert
    // on it first.
    TFM_SSCLICARD *apri()
    {
        m->Clic_voce(QStringLiteral("SSCLICARD"));
        pump();
        if (FM_SSCLICARD)
            showActive(FM_SSCLICARD);
        return FM_SSCLICARD;
    }
    // The latest prompt or an empty string; failed checks print it to show why no list came.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // The lines of the print that hold a text, blanks folded.
    static QStringList righe(const QString &pdf, const QString &testo)
    {
        QStringList r;
        // The text is looked for in the line as laid out, and the blanks are folded in what is
        // returned. A search text with a single blank would therefore miss a line where the
        // columns are set wider apart.
        for (const QString &l : pdf.split(u'\n'))
            if (l.contains(testo))
                r << l.simplified();
        return r;
    }
    // The document lines: a kind, a number and a date.
    static QStringList documenti(const QString &pdf)
    {
        // Matched against the folded line: "D 11 01.04.2025 20,00" fits, while a card line such as
        // "7 15.03.2025 100,00" does not, because it starts with a digit. The pattern is static,
        // so it is built once.
        static const QRegularExpression riga(QStringLiteral("^[DR] \\d+ \\d\\d\\.\\d\\d\\.\\d{4} "));
        QStringList r;
        for (const QString &l : pdf.split(u'\n'))
            if (riga.match(l.simplified()).hasMatch())
                r << l.simplified();
        return r;
    }
};

} // namespace

// Runs the selections one after another in the same window, so their order matters: choices are
// set again before a print where the step needs them, and the doubled year comes last because it
// stays in the archive.
TEST_F(ListaCard, CardsByStateAndTheirDocumentsOfEveryYear)
{
    TFM_SSCLICARD *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Clienti - Lista Card"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    // The open cards are the choice proposed, which the first print below relies on.
    EXPECT_EQ(f->CB_TIPO->currentText(), QStringLiteral("Aperte"));
    f->CB_TIPOLISTA->setFocus();
    press(f->CB_TIPOLISTA, Qt::Key_Return);
    EXPECT_TRUE(f->ME_DATAELAB->hasFocus());

    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    // Prints with the current selections and returns the text of that print, or an empty string
    // when none was made. Prompts are cleared first, so the messages read afterwards belong to
    // this run.
    const auto stampa = [&] {
        servizi.prompts.calls.clear();
        // Comparing the count before and after keeps an earlier print from being taken for a new
        // one when the run produces nothing.
        const qsizetype prima = pdf.testi.size();
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        return pdf.testi.size() > prima ? pdf.testi.last() : QString();
    };
    // Open cards: only 7; every card; closed: only 8 (its used equals its total).
    QString t = stampa();
    EXPECT_TRUE(t.contains(QStringLiteral("CLIENTI - LISTA CARD"))) << ultimo().toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("*** legenda T : D=DDT R=RESO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("VERDI")));
    EXPECT_FALSE(t.contains(QStringLiteral("BIANCHI")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo Card : Aperte")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente : VERDI"))) << t.toStdString();
    // Number, issue date, loaded, used and left, then the note: 100 - 28 = 72.
    EXPECT_EQ(righe(t, QStringLiteral("Card negozio")),
              QStringList{QStringLiteral("7 15.03.2025 100,00 28,00 72,00 Card negozio")})
        << t.toStdString(); // no last instalment: nothing printed
    // Index 0 takes all cards, 1 the open ones and 2 the closed ones.
    f->CB_TIPO->setCurrentIndex(0);
    t = stampa();
    EXPECT_TRUE(t.contains(QStringLiteral("VERDI")) && t.contains(QStringLiteral("BIANCHI")));
    f->CB_TIPO->setCurrentIndex(2);
    t = stampa();
    EXPECT_FALSE(t.contains(QStringLiteral("VERDI")));
    EXPECT_TRUE(t.contains(QStringLiteral("BIANCHI")));

    // The documents of card 7 over both years: 12 + 20 - 4 = 28.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    // The card state is not set again here, although the print before asked for closed cards; card
    // 7, an open one, is expected all the same.
    t = stampa();
    ASSERT_FALSE(t.isEmpty()) << ultimo().toStdString();
    // The documents run by date across the years, with the return after the notes. Number 12 is
    // missing because of its causal.
    EXPECT_EQ(documenti(t),
              (QStringList{QStringLiteral("D 3 10.12.2024 12,00"), QStringLiteral("D 11 01.04.2025 20,00"),
                           QStringLiteral("R 4 02.04.2025 -4,00")}))
        << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Totale utilizzo 28,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente : VERDI"))) << t.toStdString();

    // From an issue date of 2025 the 2024 area is not read: 20 - 4.
    f->CB_TIPOLISTA->setCurrentIndex(1);
    // Card 7, issued on 15.03.2025, still falls in the range. The total follows the documents
    // printed, 16, and not the 28 stored on the card.
    f->ME_DATAINI->setDate(QDate(2025, 1, 1));
    t = stampa();
    EXPECT_EQ(documenti(t),
              (QStringList{QStringLiteral("D 11 01.04.2025 20,00"), QStringLiteral("R 4 02.04.2025 -4,00")}));
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Totale utilizzo 16,00")));
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Periodo Emissione Card elaborato dal 01.01.2025")));

    // An issue range with the start after the end: nothing.
    f->ME_DATAINI->setDate(QDate(2025, 6, 1));
    f->ME_DATAFIN->setDate(QDate(2025, 1, 1));
    EXPECT_TRUE(stampa().isEmpty());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));

    // A year listed twice stops the document detail before any print.
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.SetOrder(0);
    areedit.GoTop();
    // The values are read from the current row before the new one is added, so the result is a
    // second row with the same year and area.
    aggiungi(areedit, {{"ANNO", areedit.GetInteger("ANNO")}, {"AREA", areedit.GetTrimString("AREA")}});
    areedit.Close();
    f->CB_TIPOLISTA->setCurrentIndex(1);
    EXPECT_TRUE(stampa().isEmpty());
    // This local m hides the menu that the fixture holds under the same name.
    const QStringList m = servizi.prompts.texts();
    // Two messages and no more: the reason first, then the general one that there is no data.
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m.at(0).contains(QStringLiteral("L'Anno di lavoro è definito più volte")));
    EXPECT_EQ(m.at(1), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
}

// A year 0 row names no year: its area is not read again.
TEST_F(ListaCard, AYearZeroRowIsSkipped)
{
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.SetOrder(0);
    areedit.GoTop();
    // The row names an area that another row already covers. If it were read as well, the
    // documents of that area would be listed twice.
    aggiungi(areedit, {{"ANNO", 0}, {"AREA", areedit.GetTrimString("AREA")}});
    areedit.Close();
    // Opened after the row is in place, so the window starts from the altered year list.
    TFM_SSCLICARD *f = apri();
    ASSERT_NE(f, nullptr);
    // Declared before pdf, so the folder is removed after the object that was given its path.
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_FALSE(pdf.testi.isEmpty()) << ultimo().toStdString();
    EXPECT_EQ(documenti(pdf.testi.last()),
              (QStringList{QStringLiteral("D 3 10.12.2024 12,00"), QStringLiteral("D 11 01.04.2025 20,00"),
                           QStringLiteral("R 4 02.04.2025 -4,00")}));
}

// The shipped template serves both kinds by the report's tag: the cards of
// each customer under its name, the documents and their total only with
// "Dettaglio documenti" (card 7: 12 + 20 - 4 = 28).
TEST_F(ListaCard, TheShippedTemplatePrintsBothKinds)
{
    // SetUp in this class leaves the template folder alone, so the shipped one is chosen here,
    // before the window opens.
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    TFM_SSCLICARD *f = apri();
    ASSERT_NE(f, nullptr);
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    f->CB_TIPO->setCurrentIndex(0);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << ultimo().toStdString();
    QString t = pdf.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("*** legenda T : D=DDT R=RESO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente : VERDI"))) << t.toStdString();
    EXPECT_EQ(righe(t, QStringLiteral("Card negozio")),
              QStringList{QStringLiteral("7 15.03.2025 100,00 28,00 72,00 Card negozio")});
    // With the kind left at its default, the cards alone, neither the document lines nor their
    // total may appear.
    EXPECT_TRUE(documenti(t).isEmpty()) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Totale utilizzo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo Card : Tutte")));

    // Back to the open cards, so that the documents and the total are those of card 7.
    f->CB_TIPO->setCurrentIndex(1);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 2) << ultimo().toStdString();
    t = pdf.testi.at(1);
    EXPECT_TRUE(t.contains(QStringLiteral("*** legenda")));
    // The same three lines as in the test above, now checked on the shipped template.
    EXPECT_EQ(documenti(t),
              (QStringList{QStringLiteral("D 3 10.12.2024 12,00"), QStringLiteral("D 11 01.04.2025 20,00"),
                           QStringLiteral("R 4 02.04.2025 -4,00")}))
        << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("Totale utilizzo 28,00"))) << t.toStdString();
}

// The customer's name shows in upper case, typed or chosen.
TEST_F(ListaCard, TheCustomersNameInUpperCase)
{
    TFM_SSCLICARD *f = apri();
    ASSERT_NE(f, nullptr);
    enterField(f->AE_MMCC, QStringLiteral("101"));
    enterField(f->AE_SSSS, QStringLiteral("1"));
    // The archive holds "Verdi" and the test does not convert the label, so the upper case has to
    // come from the window.
    EXPECT_EQ(f->LB_D_CLIENTE->text().trimmed(), QStringLiteral("VERDI"));
}

// A query that cannot open says so, then that there is nothing to print.
TEST_F(ListaCard, AFailedQueryIsFollowedByTheNoDataMessage)
{
    TFM_SSCLICARD *f = apri();
    ASSERT_NE(f, nullptr);
    QString file;
    {
        Tabella clicard;
        apriTabella(clicard, QStringLiteral("CLICARD"));
        // The path is taken while the table is open; the table is then closed so that its file can
        // be removed. The window is already open by then, so the failure comes at F10 and not at
        // the opening.
        file = QString::fromStdString(clicard.FilePath().string());
        clicard.Close();
    }
    // If the file stayed, the query would work and the checks below would fail for a misleading
    // reason.
    ASSERT_TRUE(QFile::remove(file)) << file.toStdString();
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    // Messages from opening the window must not be counted among the two expected below.
    servizi.prompts.calls.clear();
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_TRUE(pdf.testi.isEmpty());
    const QStringList m = servizi.prompts.texts();
    ASSERT_EQ(m.size(), 2) << m.join(u'|').toStdString();
    // Just the fixed beginning is compared, which leaves open whatever detail of the error follows
    // it.
    EXPECT_TRUE(m.at(0).startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di generazione SQL.\n\nFine Lavoro.\n\n")))
        << m.at(0).toStdString();
    EXPECT_EQ(m.at(1), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
}
