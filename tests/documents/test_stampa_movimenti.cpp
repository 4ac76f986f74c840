/*
 * Prints a warehouse movement in its three forms, registration, retail document and picking list,
 * and checks the text read back from the PDFs. The tests share one fixture: the environment
 * supplies the tables and the scripted prompts, and the movement on top of it is what gets
 * printed. A test fills or reloads the movement, creates the PDF collector, then a
 * Stampe_movimento on the movement, and calls one of its print methods. The collector gains one
 * text per print, so its size tells how many documents came out. Template folder and user come
 * from the global session, which the fixture sets before each test and resets after it.
 */
#include "documents/comune/stampa_movimenti.h"

#include "lib/archivi/sessione.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"

#include "lib/documenti/movimento_fixture.h"
#include "support/stampe_pdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Stampe : ::testing::Test
{
    // Declared ahead of the movement, so the environment is built first and is still there when
    // the movement is destroyed.
    Ambiente_movimenti e;
    Movimento_magazzino m;
    // Read while the fixture is being built, before SetUp changes the folder, so TearDown can put
    // the old value back.
    QString modelli_prima = Sessione_corrente().Area_modelli;
    void SetUp() override
    {
        // The macro is a string literal joined to the folder name at compile time, so the
        // templates are read from the source tree.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
        Sessione_corrente().Nome_utente = QStringLiteral("Mario Rossi");
        // A failure here skips the test body, but TearDown still runs and restores the session.
        ASSERT_TRUE(m.Apri());
        // Locations run against the codes, A1 in SC-02 and A2 in SC-01, so sorting by one gives
        // the reverse of sorting by the other.
        modifica(e.articoli, e.a1, {{"UBICAZIONE", "SC-02"}});
        modifica(e.articoli, e.a2, {{"UBICAZIONE", "SC-01"}});
    }
    void TearDown() override
    {
        Sessione_corrente().Area_modelli = modelli_prima;
        Sessione_corrente().Codice_utente.clear();
        Sessione_corrente().Nome_utente.clear();
    }
    // The texts that accompany a print. Each call returns a new object, so what a test changes in
    // it stays in that test.
    Testi_stampa_movimento testi()
    {
        Testi_stampa_movimento t;
        t.cliente = QStringLiteral("FERRAMENTA BIANCHI");
        t.indirizzo = QStringLiteral("VIA ROMA 1 - MILANO");
        t.causale = QStringLiteral("CARICO DA FORNITORE ");
        t.pagamento = QStringLiteral("RIMESSA DIRETTA");
        t.data_registrazione = QStringLiteral("10.03.2025");
        t.dep_entra = QStringLiteral("1 - MAGAZZINO CENTRALE");
        return t;
    }
};

} // namespace

TEST_F(Stampe, RegistrationPrintFromTheShippedTemplate)
{
    Ambiente_movimenti::caricoFornitore(m, e);
    ASSERT_TRUE(m.Salva()) << e.servizi.prompts.texts().join("|").toStdString();
    // Emptied and loaded again by number and date, so the print works on what was stored and not
    // on what was typed.
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    ASSERT_TRUE(m.Totale_documento()); // the VAT slots, as after a save
    Stampe_pdf pdf(e.area.dir.path());
    Stampe_movimento s(m);
    // Off by default, yet the prints below still come out: the switch does not hold back a direct
    // call to Stampa_registrazione.
    EXPECT_FALSE(s.stampa_registrazione);
    Testi_stampa_movimento t = testi();
    // With this set, the print first asks whether to reprint. Where it is left unset, as in the
    // deposit test, the print comes out without an answer being queued.
    t.memorizzato = true;
    e.servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    s.Stampa_registrazione(t); // No: nothing printed
    EXPECT_TRUE(pdf.testi.isEmpty());
    s.Stampa_registrazione(t);
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString &x = pdf.testi[0];
    for (const char *atteso : {"MOVIMENTO DI MAGAZZINO", "Registrazione n. 1 del 10.03.2025",
                               "Documento n. 88 del 08.03.2025", "CARICO DA FORNITORE", "RIMESSA DIRETTA", "VITE 6X40",
                               "BULLONE M8", "MAGAZZINO CENTRALE", "MARIO - Mario Rossi"})
        EXPECT_TRUE(x.contains(QString::fromUtf8(atteso))) << atteso << "\n" << x.toStdString();
    // 10 x 4,50 - 10 % = 40,50 and 3 x 12,00 = 36,00: goods 76,50; the
    // slot's rate as the VAT summary words it.
    EXPECT_TRUE(x.contains(QStringLiteral("40,50")) && x.contains(QStringLiteral("36,00")) &&
                x.contains(QStringLiteral("76,50")))
        << x.toStdString();
    EXPECT_TRUE(x.contains(QStringLiteral("22,00%")) && x.contains(QStringLiteral("10,00%"))) << x.toStdString();
    // One question for each of the two calls, so the printing itself asked nothing.
    ASSERT_EQ(e.servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(e.servizi.prompts.calls[0].text, QStringLiteral("Si vuole ristampare il Movimento ?"));
    EXPECT_EQ(e.servizi.prompts.calls[0].caption, QStringLiteral(" Stampa "));
}

// Without the template the built-in layout still prints the VAT summary,
// every rate of it, and the totals.
TEST_F(Stampe, RegistrationPrintFallsBackOnTheBuiltInLayout)
{
    // The work area holds no template, which brings out the built-in layout.
    Sessione_corrente().Area_modelli = e.area.dir.path();
    Ambiente_movimenti::caricoFornitore(m, e);
    ASSERT_TRUE(m.Salva());
    m.Nuovo();
    ASSERT_TRUE(m.Carica(1, QDate(2025, 3, 10)));
    ASSERT_TRUE(m.Totale_documento());
    Stampe_pdf pdf(e.area.dir.path());
    Stampe_movimento s(m);
    e.servizi.prompts.answers = {ui::IDYES};
    Testi_stampa_movimento t = testi();
    t.memorizzato = true;
    s.Stampa_registrazione(t);
    ASSERT_EQ(pdf.testi.size(), 1);
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("MOVIMENTO DI MAGAZZINO")));
    // The heading tells the two layouts apart: "Reg. n." here, "Registrazione n." in the template.
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("Reg. n. 1 del 10.03.2025")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("BULLONE M8")));
    // Goods 40,50 + 36,00 = 76,50, at both rates of the movement.
    for (const char *atteso : {"22,00%", "10,00%", "Merce", "76,50", "Imponibile"})
        EXPECT_TRUE(pdf.testi[0].contains(QString::fromUtf8(atteso))) << atteso << "\n" << pdf.testi[0].toStdString();
}

TEST_F(Stampe, DepositColumnsOfTheRegistrationPrint)
{
    Tabella dep;
    apriTabella(dep, QStringLiteral("DEPOSITI"));
    // Quantities in deposits 1, 7 and 32: one with a column of its own, two beyond the separate
    // columns.
    aggiungi(dep, {{"TIPO", "A"}, {"CODICE", "A1"}, {"QTA1", 2}, {"QTA7", 3}, {"QTA32", 4}});
    Ambiente_movimenti::caricoFornitore(m, e);
    Stampe_pdf pdf(e.area.dir.path());
    Stampe_movimento s(m);
    s.qta_depositi = true;
    // Printed straight from the buffer, without a save before it.
    s.Stampa_registrazione(testi());
    ASSERT_EQ(pdf.testi.size(), 1);
    Tabella &b = m.Buffer();
    // Order 0 is the natural order, so the top record is the first line entered, A1.
    b.SetOrder(0);
    b.GoTop();
    ASSERT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTADEP1"), 2);
    // The sixth column adds up the later deposits: QTA7 3 + QTA32 4 = 7.
    EXPECT_DOUBLE_EQ(b.GetDouble("QTADEP6"), 7);
    // The temporary index of the print must be gone from the shared folder.
    EXPECT_FALSE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_MOVDCA1.NTX"))));
}

TEST_F(Stampe, SwitchesAfterASave)
{
    // The same code goes into t.modulo below, which is how the retail print names its template.
    ASSERT_TRUE(Modello_stampa(QStringLiteral("VENDITA"), QStringLiteral("Vendita al dettaglio.rtm")));
    Stampe_pdf pdf(e.area.dir.path());
    Stampe_movimento s(m);
    Testi_stampa_movimento t = testi();
    t.modulo = QStringLiteral("VENDITA");
    t.tipo_pagamento_cassa = QStringLiteral("CONTANTI");
    // Reason, registration switch, prints expected. A sale prints its retail document with the
    // switch off, and two documents with it on; a transfer prints nothing even with it on.
    struct
    {
        uint32_t causale;
        bool registrazione;
        int stampe;
    } casi[] = {{e.carico, false, 0},  {e.carico, true, 1},  {e.trasferimento, true, 0},
                {e.vendita, false, 1}, {e.vendita, true, 2}, {e.scarico, true, 1}};
    for (const auto &c : casi) {
        ASSERT_TRUE(m.Applica_causale(int(c.causale)));
        s.stampa_registrazione = c.registrazione;
        // The collector keeps adding texts, so it is emptied before each case to count that case
        // alone.
        pdf.testi.clear();
        s.Dopo_salvataggio(t);
        EXPECT_EQ(pdf.testi.size(), c.stampe) << c.causale << " " << c.registrazione;
    }
    ASSERT_EQ(pdf.testi.size(), 1);
    // The retail document prints the customer and the payment kind.
    ASSERT_TRUE(m.Applica_causale(int(e.vendita)));
    // With the registration off, the retail document is the only print and sits at index 0.
    s.stampa_registrazione = false;
    pdf.testi.clear();
    s.Dopo_salvataggio(t);
    ASSERT_EQ(pdf.testi.size(), 1);
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("VENDITA AL DETTAGLIO")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("FERRAMENTA BIANCHI")));
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("( CONTANTI )")));

    // The switches ask.
    e.servizi.prompts.answers = {ui::IDNO, ui::IDYES};
    s.TB_ATTIVASTAMPAClick();
    s.TB_ATTIVASTAMPAMOVClick();
    EXPECT_FALSE(s.stampa_vendita);
    EXPECT_TRUE(s.stampa_registrazione);
    EXPECT_EQ(e.servizi.prompts.calls.back().text, QStringLiteral("Si vuole attivare la stampa del Movimento ?"));
}

TEST_F(Stampe, PickingList)
{
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELMOV"), QStringLiteral("PRELMOV.rtm")));
    Stampe_pdf pdf(e.area.dir.path());
    Stampe_movimento s(m);
    Ambiente_movimenti::caricoFornitore(m, e);
    Tabella &b = m.Buffer();
    // Writes the locations into the movement's own lines, again against the order of the codes,
    // and commits each record before moving to the next.
    for (b.GoTop(); !b.Eof(); b.Skip(1)) {
        b.ReplaceString("UBICAZIONE",
                        b.GetTrimString("ARTICOLO") == u"A1" ? QStringLiteral("SC-02") : QStringLiteral("SC-01"));
        b.Commit();
    }
    QStringList stati;
    // Collects the status texts in the order they are sent, so the closing one can be checked too.
    s.stato = [&](const QString &t) { stati << t; };
    s.TB_PRELIEVOClick(testi());
    // The sorting is told, then the status goes back.
    EXPECT_EQ(stati, (QStringList{QStringLiteral(" Ordinamento in corso. Attendere ..."), QString()}));
    ASSERT_EQ(pdf.testi.size(), 1);
    const QString &x = pdf.testi[0];
    // A new movement has no number yet ("Movimento " + " del ...").
    EXPECT_TRUE(x.contains(QRegularExpression(QStringLiteral("LISTA PRELIEVO - Movimento +del 10\\.03\\.2025"))))
        << x.toStdString();
    EXPECT_EQ(s.RP_STAMPAPRELIEVO().templateFileName, QString()); // reset after the print
    EXPECT_TRUE(x.contains(QStringLiteral("in ordine di Ubicazione Articolo")));
    // By location: SC-01 (A2) before SC-02 (A1).
    EXPECT_LT(x.indexOf(QStringLiteral("BULLONE M8")), x.indexOf(QStringLiteral("VITE 6X40")));

    // Value 2 sorts by article code, so the same lines come out the other way round: A1 before A2.
    s.lista_prelievo = 2;
    pdf.testi.clear();
    s.TB_PRELIEVOClick(testi());
    ASSERT_EQ(pdf.testi.size(), 1);
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("in ordine di Codice Articolo")));
    EXPECT_LT(pdf.testi[0].indexOf(QStringLiteral("VITE 6X40")), pdf.testi[0].indexOf(QStringLiteral("BULLONE M8")));
    // The index made for sorting is removed after the print.
    EXPECT_FALSE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_MOVDET1.NTX"))));

    // Nothing to pick: every line at quantity 0.
    for (b.GoTop(); !b.Eof(); b.Skip(1)) {
        // The lines stay in the buffer and only their quantity goes to zero, which is enough for
        // the list to count as empty: a warning and no print.
        b.ReplaceDouble("QTA", 0);
        b.Commit();
    }
    pdf.testi.clear();
    s.TB_PRELIEVOClick(testi());
    EXPECT_TRUE(pdf.testi.isEmpty());
    EXPECT_EQ(e.servizi.prompts.calls.back().text, QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));
}
