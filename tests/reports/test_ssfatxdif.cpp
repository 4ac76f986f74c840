// The price differences on the real widgets: an invoice (one group per VAT
// code, an excluded article, a line without base amount), a credit note
// (signs turned), a document of kind Z passed over, a missing VAT code, a
// retail sale; the footers from the signed sums, the detailed list, the
// print read back with pdftotext.

#include "reports/riepiloghi/u_ssfatxdif.h"

#include "selezioni/lista_selezione.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

// The deviation is the applied amount's distance from the base, as a percentage of the base
// rounded to two decimals: 145 against 140 is 5 / 140 = 3.5714, so 3.57. A negative result means
// less than the list price was applied.
TEST(Ssfatxdif, Scostamento)
{
    EXPECT_DOUBLE_EQ(Scostamento_listino(0, 50), -100);
    EXPECT_DOUBLE_EQ(Scostamento_listino(90, 100), -10);
    EXPECT_DOUBLE_EQ(Scostamento_listino(145, 140), 3.57);
    EXPECT_DOUBLE_EQ(Scostamento_listino(10, 0), 0); // no base: no deviation
}

namespace {

// Each test builds its own instance: data first, then the form, then conferma to run a selection,
// with colonnaTesti and piede reading back what the grid shows. The form is the last member, so it
// is destroyed first, while the scripted prompts, the work area and the print capture it may use
// still exist.
struct Ambiente_dif
{
    ui::ScriptedServices servizi;
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSFATXDIF> f;

    Ambiente_dif()
    {
        Tabella causamag, fatmov, movdet, articoli, clienti, tab_iva;
        // The pairs hold pointers, so the loop opens the local tables themselves; the rows below
        // are added through those same objects.
        for (auto [t, n] :
             {std::pair{&causamag, "CAUSAMAG"}, std::pair{&fatmov, "FATMOV"}, std::pair{&movdet, "MOVDET"},
              std::pair{&articoli, "ARTICOLI"}, std::pair{&clienti, "CLIENTI"}, std::pair{&tab_iva, "TAB_IVA"}})
            apriTabella(*t, QString::fromLatin1(n));
        // The codes follow the order of this list: 1 invoice, 2 credit note, 3 retail sale, 4 kind
        // Z. The rows below refer to causals by these numbers, so a new entry belongs at the end.
        int k = 0;
        for (auto [desc, tipo] : {std::pair{"FATTURA", "F"}, std::pair{"NOTA DI CREDITO", "N"},
                                  std::pair{"VENDITA BANCO", "V"}, std::pair{"NOTA RESO", "Z"}})
            aggiungi(causamag,
                     {{"CODICE", ++k}, {"DESC", QString::fromLatin1(desc)}, {"TIPO", QString::fromLatin1(tipo)}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("Articolo uno")}});
        // CONSIDERA "S" is what marks A2 as the excluded article.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"CONSIDERA", QStringLiteral("S")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("A3")}, {"DESC", QStringLiteral("Articolo tre")}});
        aggiungi(clienti, {{"MMCC", 40},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("Rossi srl")},
                           {"DE_AGG1", QStringLiteral("Filiale")}});
        // Only codes 22 and 10 exist, so the line with code XX finds no rate.
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        // Adds one goods line of customer 40/1 in March 2025: imp is the amount applied, lp the
        // amount at the base list price. A credit note is entered with positive amounts too; its
        // sign has to come from the causal's kind.
        auto riga = [&](int numero, int giorno, int causa, const char *art, const char *iva, double imp, double lp) {
            aggiungi(fatmov, {{"NUMERO", numero},
                              {"DATA", QDate(2025, 3, giorno)},
                              {"CODCAUSA", causa},
                              {"MMCC", 40},
                              {"SSSS", 1},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(art)},
                              {"IVA", QString::fromLatin1(iva)},
                              {"IMPXFAT", imp},
                              {"LP_IMPORTO", lp}});
        };
        riga(1, 1, 1, "A1", "22", 90, 100);
        riga(1, 1, 1, "A3", "22", 55, 40);
        riga(1, 1, 1, "A2", "22", 10, 20); // left out of the list
        riga(1, 1, 1, "A1", "10", 30, 0);  // no base: counts as its own amount
        riga(2, 5, 2, "A1", "22", 90, 100);
        riga(3, 6, 4, "A1", "22", 5, 9); // kind Z: passed over
        riga(4, 7, 1, "A1", "XX", 0, 50);
        riga(9, 7, 1, "A1", "22", 70, 70); // no difference: not selected
        // The retail sale lives in another table with other field names: N_REGISTRA is what the
        // list shows as NUMERO, IMPORTONET the applied amount.
        aggiungi(movdet, {{"N_REGISTRA", 7},
                          {"DATA_REG", QDate(2025, 3, 10)},
                          {"CAUSALE", 3},
                          {"TIPO", QStringLiteral("A")},
                          {"TIPOMOV", QStringLiteral("V")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"IVA", QStringLiteral("22")},
                          {"IMPORTONET", 12},
                          {"LP_IMPORTO", 10}});
        f = std::make_unique<TFM_SSFATXDIF>();
        f->show();
        pump();
    }
    int colonna(const char *c) const { return f->Lista()->Colonna(QString::fromLatin1(c)); }
    // Reads the text as displayed, top to bottom, so the expected values carry the decimal comma.
    // An empty cell equals QString(), since Qt compares null and empty strings as equal.
    QStringList colonnaTesti(const char *c) const
    {
        QStringList v;
        ui::RowsetModel &m = f->Lista()->Righe();
        for (int r = 0; r < m.rowCount(); ++r)
            v << m.index(r, colonna(c)).data().toString().trimmed();
        return v;
    }
    QString piede(const char *c) const { return f->Lista()->griglia->footerText(colonna(c)).trimmed(); }
    // Runs the list over the whole of March 2025, which covers every row of the fixture; 0 is the
    // summary, 1 the detailed list. It overwrites both dates, so a test needing another period
    // must set them and press F10 itself.
    void conferma(int tipo_lista)
    {
        f->ME_DATAINI->setDate(QDate(2025, 3, 1));
        f->ME_DATAFIN->setDate(QDate(2025, 3, 31));
        f->CB_TIPOLISTA->setCurrentIndex(tipo_lista);
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
};

} // namespace

TEST(Ssfatxdif, RiepilogoEDettaglio)
{
    Ambiente_dif a;
    TFM_SSFATXDIF &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    a.conferma(0);
    ASSERT_TRUE(f.Risultato()) << a.servizi.prompts.texts().join(u'|').toStdString();
    // Invoice 1, VAT 22: 90 + 55 = 145 against 100 + 40 = 140 (A2 out):
    // 5, VAT 1,10, 6,10, 5/140 = 3,57 %. Its VAT 10 line: 30 against 30.
    // Credit note 2: 90 against 100 turned: -90, -100, 10, 2,20, 12,20, 10.
    // Invoice 4 (VAT XX missing): 0 against 50: -50, no VAT, -100 %.
    // Retail sale 7: 12 against 10: 2, 0,44, 2,44, 20 %.
    EXPECT_EQ(a.colonnaTesti("NUMERO"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("7")}));
    EXPECT_EQ(a.colonnaTesti("IMPDIF").mid(0, 3),
              (QStringList{QStringLiteral("5,00"), QStringLiteral("10,00"), QStringLiteral("-50,00")}));
    EXPECT_EQ(a.colonnaTesti("IMPIVA").mid(0, 3),
              (QStringList{QStringLiteral("1,10"), QStringLiteral("2,20"), QString()}));
    EXPECT_EQ(a.colonnaTesti("TOTDIF").mid(0, 3),
              (QStringList{QStringLiteral("6,10"), QStringLiteral("12,20"), QStringLiteral("-50,00")}));
    // The sign follows the difference, not the base: the credit note's -90 against -100 gives 10 /
    // 100 = +10, where dividing by -100 would give -10.
    EXPECT_EQ(a.colonnaTesti("PERDIF").mid(0, 3),
              (QStringList{QStringLiteral("3,57"), QStringLiteral("10"), QStringLiteral("-100")}));
    EXPECT_EQ(a.colonnaTesti("IMPFAT").at(1), QStringLiteral("-90,00"));
    // A missing VAT code shows as rate -1, which must not be used as a percentage: the VAT cell of
    // this row stays empty.
    EXPECT_EQ(a.colonnaTesti("ALIQUOTA").at(2), QStringLiteral("-1"));
    EXPECT_EQ(a.colonnaTesti("RAG_SOC").at(0), QStringLiteral("Rossi srl Filiale"));
    EXPECT_EQ(a.colonnaTesti("TOTDIF").at(3), QStringLiteral("2,44"));
    // Totals: applied 145 - 90 + 0 + 12 = 67, base 140 - 100 + 50 + 10 =
    // 100; -33; VAT 3,74; -29,26; 67 against 100: -33 %.
    EXPECT_EQ(a.piede("IMPFAT"), QStringLiteral("67,00"));
    // The VAT 10 group of invoice 1, 30 against 30, has no row and is in neither total; with it
    // the base would read 130.
    EXPECT_EQ(a.piede("IMPBAS"), QStringLiteral("100,00"));
    EXPECT_EQ(a.piede("IMPDIF"), QStringLiteral("-33,00"));
    // 1,10 + 2,20 + 0,44; the row without a VAT code adds nothing.
    EXPECT_EQ(a.piede("IMPIVA"), QStringLiteral("3,74"));
    EXPECT_EQ(a.piede("TOTDIF"), QStringLiteral("-29,26"));
    // Worked out again from the two totals. Adding up the rows would give 3,57 + 10 - 100 + 20 =
    // -66,43.
    EXPECT_EQ(a.piede("PERDIF"), QStringLiteral("-33,00"));

    // The print: the group "Fatture e Note di Credito" 55 against 90 is
    // -(100 - 61,11) = -38,89 %.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString t = a.stampe.testi.at(0);
    // The search is case-sensitive, and the customer's name and the grand total are expected in
    // lower case on paper. The group's 55 is 145 - 90 + 0, its 90 is 140 - 100 + 50.
    for (const char *atteso : {"DIFFERENZE IMPORTI DA LISTINO BASE", "Fatture e Note di Credito",
                               "Vendite al dettaglio", "dal 01.03.2025 al 31.03.2025", "-29,26", "-33,00", "-38,89",
                               "12,20", "rossi srl filiale", "totale generale"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

    // The detailed list: one row per line; A1 of invoice 1 -10 %, A3 37,5 %.
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    a.conferma(1);
    ASSERT_TRUE(f.Risultato());
    EXPECT_EQ(a.colonnaTesti("CODICE").mid(0, 2), (QStringList{QStringLiteral("A1"), QStringLiteral("A3")}));
    EXPECT_EQ(a.colonnaTesti("DESCART").at(0), QStringLiteral("Articolo uno"));
    // The row percentages drop trailing zeros, while the footer keeps two decimals.
    EXPECT_EQ(a.colonnaTesti("PERDIF").mid(0, 2), (QStringList{QStringLiteral("-10"), QStringLiteral("37,5")}));
    EXPECT_TRUE(f.Lista()->griglia->bands().at(1).visible);

    // Only the retail sales of another period: nothing.
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    // Set by hand because conferma would put March back.
    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 4, 30));
    f.CB_DOCUMENTI->setCurrentIndex(2);
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nDati inesistenti con le selezioni impostate."));
}

TEST(Ssfatxdif, EscChiedeESiAzzera)
{
    // No goes on to the same four rows; Yes clears the form with no list.
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        // A fresh fixture for each answer, so the second pass starts with no list and no recorded
        // prompts.
        Ambiente_dif a;
        TFM_SSFATXDIF &f = *a.f;
        a.servizi.prompts.answers = {risposta};
        // Posted, not sent: the key waits in the queue until events are processed, whereas a
        // direct send would arrive before conferma has filled in the dates. Qt takes ownership of
        // a posted event and deletes it, hence the plain new.
        QApplication::postEvent(f.ME_DATAELAB, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        a.conferma(0);
        ASSERT_FALSE(a.servizi.prompts.calls.empty());
        EXPECT_EQ(a.servizi.prompts.calls.at(0).text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(a.servizi.prompts.calls.at(0).caption, QStringLiteral(" Differenza da Listino Base "));
        if (risposta == ui::IDNO) {
            ASSERT_TRUE(f.Risultato());
            EXPECT_EQ(a.colonnaTesti("NUMERO").size(), 4);
        } else {
            EXPECT_FALSE(f.Risultato());
            // Exactly one prompt: after Yes, no message about missing data may follow the
            // question.
            EXPECT_EQ(a.servizi.prompts.calls.size(), 1u) << a.servizi.prompts.texts().join(u'|').toStdString();
        }
    }
}

// The customer typed shows its name with the extra lines, which the list
// carries; Enter on the list type goes back to the processing date.
TEST(Ssfatxdif, ClienteSceltoEInvio)
{
    Ambiente_dif a;
    TFM_SSFATXDIF &f = *a.f;
    f.AE_MMCC->setFocus();
    pump();
    f.AE_MMCC->setText(QStringLiteral("40"));
    press(f.AE_MMCC, Qt::Key_Return);
    pump();
    // The customer's key has two parts, each confirmed with Enter; the name is checked once both
    // are in.
    f.AE_SSSS->setText(QStringLiteral("1"));
    press(f.AE_SSSS, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("Rossi srl Filiale"));
    f.CB_TIPOLISTA->setFocus();
    pump();
    press(f.CB_TIPOLISTA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
    a.conferma(0);
    ASSERT_TRUE(f.Risultato()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(a.colonnaTesti("RAG_SOC").at(0), QStringLiteral("Rossi srl Filiale"));
}
