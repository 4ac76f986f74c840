// The carriers' daily shipments reached from the main menu: invoices of the
// same carrier, customer, delivery and payment summed into one shipment,
// the print carrier by carrier, the shipment file of one carrier read back
// byte by byte (CP850, CR LF, no end-of-file mark), an amount too wide
// for its column refusing that carrier's file.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "reports/schede/u_ssvetsgi.h"
#include "selezioni/intervallo_nominativi.h"
#include "statistics/giro_invio.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Invoices (number: carrier, customer, payment, kind, packages, weight, COD):
//   1: BRT 2/1 2 F 2 12,5 100      2: BRT 2/1 2 F 1 0,25 20,50   -> one shipment
//   3: BRT 2/1 1 F 1 0    0        -> a second one (other payment)
//   4: no carrier   5: credit note N   7: customer 9/9 not there  -> none
//   6: SDA 3/12 1 F 1 1 1.234.567.890,50 -> an amount wider than its column
class SpedizioniGiornaliere : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella vettori, fatture, clienti, condpag, causamag, ditta;
        for (auto [t, n] : {std::pair{&vettori, "VETTORI"},
                            {&fatture, "FATTURE"},
                            {&clienti, "CLIENTI"},
                            {&condpag, "CONDPAG"},
                            {&causamag, "CAUSAMAG"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        aggiungi(causamag, {{"CODICE", 1}, {"TIPO", QStringLiteral("F")}, {"CLI_FOR", QStringLiteral("C")}});
        for (const char *nome : {"BRT", "SDA"}) {
            const uint32_t r = aggiungi(vettori, {{"NOMINATIVO", QString::fromLatin1(nome)}});
            modifica(vettori, r, {{"CODICE", double(r)}});
        }
        for (const char *p : {"RIMESSA DIRETTA", "CONTRASSEGNO"})
            aggiungi(condpag, {{"PAGAMENTO", QString::fromLatin1(p)}});
        aggiungi(clienti, {{"MMCC", 2},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("BAZAR ALFA")},
                           {"INDIRIZZO", QStringLiteral("VIA PO 1")},
                           {"CAP", QStringLiteral("20100")},
                           {"LOCALITA", QStringLiteral("MILANO")},
                           {"PROVINCIA", QStringLiteral("MI")},
                           {"TELEFONO", QStringLiteral("02 111")},
                           {"CELLULARE", QStringLiteral("333")}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 12}, {"RAG_SOC", QStringLiteral("LODI")}});
        modifica(vettori, 1,
                 {{"INDIRIZZO", QStringLiteral("VIA ROMA 5")},
                  {"CAP", QStringLiteral("20121")},
                  {"LOCALITA", QStringLiteral("MILANO")},
                  {"PROVINCIA", QStringLiteral("MI")}});
        const struct
        {
            int numero, vettore, mmcc, ssss, pagamento;
            const char *tipo;
            int colli;
            double peso, contrassegno;
        } fatt[] = {{1, 1, 2, 1, 2, "F", 2, 12.5, 100}, {2, 1, 2, 1, 2, "F", 1, 0.25, 20.5},
                    {3, 1, 2, 1, 1, "F", 1, 0, 0},      {4, 0, 2, 1, 1, "F", 1, 1, 1},
                    {5, 1, 2, 1, 1, "N", 1, 1, 1},      {6, 2, 3, 12, 1, "F", 1, 1, 1234567890.5},
                    {7, 1, 9, 9, 1, "F", 1, 1, 1}};
        for (const auto &f : fatt)
            aggiungi(fatture, {{"NUMERO", f.numero},
                               {"DATA", QDate(2025, 3, 1 + f.numero / 3)},
                               {"CODCAUSA", 1},
                               {"CODVET", f.vettore},
                               {"MMCC", f.mmcc},
                               {"SSSS", f.ssss},
                               {"PAGAMENTO", f.pagamento},
                               {"TIPO_CAUSA", QString::fromLatin1(f.tipo)},
                               {"DESTINATAR", QStringLiteral("MAG NORD")},
                               {"CONS_INDIR", QStringLiteral("VIA ROMA 2")},
                               {"CONS_LOCAL", QStringLiteral("LODI")},
                               {"COLLI", f.colli},
                               {"PESO", f.peso},
                               {"TCONTRASSE", f.contrassegno}});
    }
    void TearDown() override
    {
        if (FM_SSVETSGI)
            FM_SSVETSGI->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(SpedizioniGiornaliere, ShipmentsSummedPrintedAndTheCarriersFile)
{
    ASSERT_TRUE(m->Voce(QStringLiteral("SSVETSGI"))->isEnabled());
    m->Clic_voce(QStringLiteral("SSVETSGI"));
    pump();
    TFM_SSVETSGI *f = FM_SSVETSGI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Vettori - Lista Spedizioni Giornaliere"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    EXPECT_EQ(f->Vettori().ED_CODICEFIN->text().trimmed(), QStringLiteral("SDA"));

    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    const QString file = cartella.filePath(QStringLiteral("brt.txt"));
    // Files: yes; BRT: yes, saved as brt.txt; SDA: yes, but refused.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDYES};
    servizi.files.answers = {file};
    press(f->Vettori().ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("ELENCO SPEDIZIONI"))) << t.toStdString();
    // 100 + 20,50 over invoices 1 and 2; 12,5 + 0,25.
    EXPECT_TRUE(t.contains(QStringLiteral("120,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("12,750")));
    EXPECT_TRUE(t.contains(QStringLiteral("1/2/")));
    EXPECT_TRUE(t.contains(QStringLiteral("3/")));
    EXPECT_FALSE(t.contains(QStringLiteral("4/")) || t.contains(QStringLiteral("5/")) ||
                 t.contains(QStringLiteral("7/")));
    // One carrier a page.
    EXPECT_EQ(pdf.testi[0].count(QChar(u'\f')), 2);
    // The carrier's address and place over its shipments; the customer's
    // place on one line and the telephones given.
    EXPECT_TRUE(t.contains(QStringLiteral("VIA ROMA 5"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("20121 MILANO MI")));
    EXPECT_TRUE(t.contains(QStringLiteral("20100 MILANO MI")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tel. 02 111 - 333")));

    // The file of BRT: the shipment of payment 1 (invoice 3) first, then 1 and 2.
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly)) << servizi.prompts.texts().join(u'|').toStdString();
    const QByteArray b = letto.readAll();
    const QByteArray cliente = QByteArray("0002") + "0001" + QByteArray("BAZAR ALFA").leftJustified(30) +
                               QByteArray("VIA PO 1").leftJustified(30) + "20100" +
                               QByteArray("MILANO").leftJustified(25) + "MI" +
                               QByteArray("MAG NORD").leftJustified(30) + QByteArray("VIA ROMA 2").leftJustified(30) +
                               QByteArray("LODI").leftJustified(25);
    const QByteArray atteso = QByteArray("3/").leftJustified(38) + cliente + "     1" + "      0,000" + "        0,00" +
                              "   " + "\r\n" + QByteArray("1/2/").leftJustified(38) + cliente + "     3" +
                              "     12,750" + "      120,50" + "   " + "\r\n";
    EXPECT_EQ(b.size(), 2 * 257);
    EXPECT_EQ(b, atteso);
    EXPECT_FALSE(b.contains('\x1a'));
    // SDA's amount does not fit: its file is refused, no dialog asked.
    EXPECT_EQ(servizi.files.captions.size(), 1);
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE ! Valori troppo lunghi per le colonne del file in 1 spedizioni.")))
        << servizi.prompts.texts().join(u'|').toStdString();
}

// The line of a shipment: a weight of 12,5 as 12,500 in 11 characters.
// Each carrier's footer: cash on delivery, weight, packages and invoices
// of its shipments. BRT: 100 + 20,50 + 0 = 120,50; 12,5 + 0,25 + 0 =
// 12,750; 2 + 1 + 1 = 4 packages; invoices 1, 2 and 3. SDA: invoice 6.
// Enter walks the carriers' range, the processing date, the period and
// back from the causal to the first carrier.
TEST_F(SpedizioniGiornaliere, EnterGoesFromTheRangeToTheProcessingDate)
{
    m->Clic_voce(QStringLiteral("SSVETSGI"));
    pump();
    TFM_SSVETSGI *f = FM_SSVETSGI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(Giro_invio(f->Vettori().ED_CODICEINI, 5),
              QStringLiteral("ED_CODICEINI ED_CODICEFIN ME_DATAELAB ME_DATAINI ME_DATAFIN"));
    EXPECT_EQ(Giro_invio(f->AE_CODCAUSA, 2), QStringLiteral("AE_CODCAUSA ED_CODICEINI"));
    // The rows read in the same order.
    const auto y = [f](QWidget *w) { return w->mapTo(f, QPoint(0, 0)).y(); };
    EXPECT_LT(y(f->Vettori().ED_CODICEFIN), y(f->ME_DATAELAB));
    EXPECT_LT(y(f->ME_DATAELAB), y(f->findChild<QWidget *>(QStringLiteral("ME_DATAINI"))));
}

TEST_F(SpedizioniGiornaliere, TheCarriersFooterSumsWeightPackagesAndInvoices)
{
    m->Clic_voce(QStringLiteral("SSVETSGI"));
    pump();
    TFM_SSVETSGI *f = FM_SSVETSGI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    servizi.prompts.answers = {ui::IDNO};
    press(f->Vettori().ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QStringList pagine = pdf.testi[0].split(QChar(u'\f'));
    ASSERT_GE(pagine.size(), 2);
    const QString brt = pagine[0].simplified(), sda = pagine[1].simplified();
    EXPECT_TRUE(brt.contains(QStringLiteral("TOTALI VETTORE : Totale Contrassegno 120,50 Totale Peso 12,750 Totale "
                                            "Colli 4 Numero Fatture 3")))
        << brt.toStdString();
    EXPECT_TRUE(sda.contains(QStringLiteral("TOTALI VETTORE : Totale Contrassegno 1.234.567.890,50 Totale Peso 1,000 "
                                            "Totale Colli 1 Numero Fatture 1")))
        << sda.toStdString();
    EXPECT_FALSE(pdf.testi[0].contains(QStringLiteral("spedizioni")));
}

TEST(RigaSpedizione, FiguresRightAlignedWithTheirDecimals)
{
    Spedizione s;
    s.mmcc = 7;
    s.ssss = 42;
    s.colli = 4;
    s.peso = 12.5;
    s.nfata = QStringLiteral("10/");
    bool troppo = true;
    const QString r = Riga_spedizione(s, &troppo);
    EXPECT_FALSE(troppo);
    ASSERT_EQ(r.size(), 255);
    EXPECT_EQ(r.mid(38, 8), QStringLiteral("00070042"));
    EXPECT_EQ(r.mid(223, 6), QStringLiteral("     4"));
    EXPECT_EQ(r.mid(229, 11), QStringLiteral("     12,500"));
    EXPECT_EQ(r.mid(240, 12), QStringLiteral("        0,00"));
    s.impcon = 1234567890.5; // 13 characters with its decimals
    Riga_spedizione(s, &troppo);
    EXPECT_TRUE(troppo);
}

TEST(ModelloSpedizioni, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Vettori - Spedizioni.RTM"), TFM_SSVETSGI::Layout_interno()),
              QString());
}

// The heading prints the processing date typed, not the day's; BRT's nine
// shipments (payments 1, 2 and seven more) take two pages of eight at most.
TEST_F(SpedizioniGiornaliere, TheHeadingPrintsTheProcessingDateAndEightShipmentsAPage)
{
    Tabella fatture;
    apriTabella(fatture, QStringLiteral("FATTURE"));
    for (int p = 3; p <= 9; ++p)
        aggiungi(fatture, {{"NUMERO", 10 + p},
                           {"DATA", QDate(2025, 3, 5)},
                           {"CODCAUSA", 1},
                           {"CODVET", 1},
                           {"MMCC", 2},
                           {"SSSS", 1},
                           {"PAGAMENTO", p},
                           {"TIPO_CAUSA", QStringLiteral("F")},
                           {"COLLI", 1}});
    fatture.Close();
    m->Clic_voce(QStringLiteral("SSVETSGI"));
    pump();
    TFM_SSVETSGI *f = FM_SSVETSGI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    focusOn(f->ME_DATAELAB);
    press(f->ME_DATAELAB, Qt::Key_Home);
    type(f->ME_DATAELAB, QStringLiteral("15022024"));
    ASSERT_EQ(f->ME_DATAELAB->text(), QStringLiteral("15.02.2024"));
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    servizi.prompts.answers = {ui::IDNO};
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QStringList pagine = pdf.testi[0].split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pagine.size(), 3) << pdf.testi[0].toStdString();
    for (const QString &p : pagine)
        EXPECT_TRUE(p.contains(QStringLiteral("15.02.2024"))) << p.toStdString();
    // Eight shipments of BRT on its first page, the ninth on the second.
    EXPECT_EQ(pagine[0].count(QStringLiteral("BAZAR ALFA")), 8) << pagine[0].toStdString();
    EXPECT_EQ(pagine[1].count(QStringLiteral("BAZAR ALFA")), 1) << pagine[1].toStdString();
}

// A causal typed and accepted: Enter goes on at once.
TEST_F(SpedizioniGiornaliere, EnterOnAnAcceptedCausalMovesOn)
{
    m->Clic_voce(QStringLiteral("SSVETSGI"));
    pump();
    TFM_SSVETSGI *f = FM_SSVETSGI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    enterField(f->AE_CODCAUSA, QStringLiteral("1"));
    EXPECT_EQ(f->AE_CODCAUSA->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), f->Vettori().ED_CODICEINI);
}

// The designer offers every field of the shipments, those the layout does
// not print too.
TEST_F(SpedizioniGiornaliere, TheDesignerGetsTheShipmentsFields)
{
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    m->Clic_voce(QStringLiteral("SSVETSGI"));
    pump();
    TFM_SSVETSGI *f = FM_SSVETSGI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    const auto visto = Guarda_disegnatore();
    f->Image4->click();
    pump();
    ASSERT_TRUE(visto->aperto);
    for (const char *campo : {"PP_STAMPA.NUMERO", "PP_STAMPA.PAGAMENTO", "PP_STAMPA.RECCLI", "PP_DITTA.DI_RAGIONE"})
        EXPECT_TRUE(visto->campi.contains(QLatin1String(campo))) << campo << "\n"
                                                                 << visto->campi.join(u' ').toStdString();
}
