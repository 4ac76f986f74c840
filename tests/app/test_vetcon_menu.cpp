// The carriers' cash-on-delivery list from the main menu: the invoices with
// an amount and a carrier, by carrier, read back from the PDF with the
// total by hand; a carrier name with an apostrophe as the range.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "reports/schede/u_ssvetcon.h"
#include "selezioni/intervallo_nominativi.h"
#include "selezioni/selezione_documenti.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

class MenuContrassegni : public AppFixture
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
        Tabella vettori, fatture, clienti, ditta, condpag;
        for (auto [t, n] : {std::pair{&vettori, "VETTORI"},
                            {&fatture, "FATTURE"},
                            {&clienti, "CLIENTI"},
                            {&ditta, "DITTA"},
                            {&condpag, "CONDPAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        for (const char *p : {"RIMESSA DIRETTA", "CONTRASSEGNO"})
            aggiungi(condpag, {{"PAGAMENTO", QString::fromLatin1(p)}});
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        for (const char *nome : {"BRT CORRIERI", "D'ANGELO TRASPORTI"}) {
            const uint32_t r = aggiungi(vettori, {{"NOMINATIVO", QString::fromLatin1(nome)},
                                                  {"INDIRIZZO", QStringLiteral("VIA ") + QString::fromLatin1(nome)}});
            modifica(vettori, r, {{"CODICE", double(r)}});
        }
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 1},
                           {"RAG_SOC", QStringLiteral("VERDI SNC")},
                           {"CAP", QStringLiteral("20100")},
                           {"LOCALITA", QStringLiteral("MILANO")},
                           {"PROVINCIA", QStringLiteral("MI")},
                           {"TELEFONO", QStringLiteral("02 123456")}});
        const struct
        {
            int numero, vettore;
            double contrassegno;
            int pagamento;
        } fatt[] = {{1, 1, 150.5, 2}, {2, 1, 0, 1}, {3, 2, 80, 7}, {4, 0, 20, 1}, {5, 1, -10, 1}};
        for (const auto &f : fatt)
            aggiungi(fatture, {{"NUMERO", f.numero},
                               {"DATA", QDate(2025, 3, f.numero)},
                               {"MMCC", 1},
                               {"SSSS", 1},
                               {"CODVET", f.vettore},
                               {"TCONTRASSE", f.contrassegno},
                               {"PAGAMENTO", f.pagamento}});
    }
    void TearDown() override
    {
        if (FM_SSVETCON)
            FM_SSVETCON->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
};

} // namespace

TEST_F(MenuContrassegni, InvoicesWithAnAmountAndACarrierByCarrier)
{
    ASSERT_TRUE(m->Voce(QStringLiteral("SSVETCON"))->isEnabled());
    m->Clic_voce(QStringLiteral("SSVETCON"));
    pump();
    TFM_SSVETCON *f = FM_SSVETCON;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vettori - Lista Contrassegni"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::textFitFaults(f), QStringList());
    // The defaults: every carrier, every invoice.
    EXPECT_EQ(f->Vettori().ED_CODICEINI->text().trimmed(), QStringLiteral("BRT CORRIERI"));
    EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text().trimmed(), QStringLiteral("5"));

    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    press(f->Vettori().ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    QString t = pdf.testi[0].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("ELENCO C/ASSEGNI"))) << t.toStdString();
    // 150,50 - 10,00 + 80,00: the invoice without amount and the one
    // without carrier are left out.
    EXPECT_TRUE(t.contains(QStringLiteral("150,50")));
    EXPECT_TRUE(t.contains(QStringLiteral("-10,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("80,00")));
    // Each carrier's total and count at its end: 150,50 - 10,00 and 80,00.
    EXPECT_TRUE(t.contains(QStringLiteral("Totale di 2 Fatture/a 140,50"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Totale di 1 Fatture/a 80,00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("220,50")));
    EXPECT_FALSE(t.contains(QStringLiteral("20,00 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("20100 MILANO MI")));
    EXPECT_TRUE(t.contains(QStringLiteral("D'ANGELO TRASPORTI")));
    // Each carrier on its own page, numbered from 1.
    EXPECT_EQ(pdf.testi[0].count(QChar(u'\f')), 2) << pdf.testi[0].toStdString();

    // The carrier with an apostrophe alone.
    enterField(f->Vettori().ED_CODICEINI, QStringLiteral("D'ANGELO TRASPORTI"));
    enterField(f->Vettori().ED_CODICEFIN, QStringLiteral("D'ANGELO TRASPORTI"));
    press(f->Vettori().ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    t = pdf.testi[1].simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("80,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("150,50")));
}

// A template of the models area reads the payment terms and the carrier of
// each row by their record numbers: a number of no record prints blank.
TEST_F(MenuContrassegni, TheTemplateReadsPaymentAndCarrierOfEachRow)
{
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QFile file(modelli.filePath(QStringLiteral("Vettori - Contrassegni.RTM")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Prova" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_STAMPA" fields="NUMERO"/>
 <pipeline name="PP_CONDPAG" fields="PAGAMENTO"/>
 <pipeline name="PP_VETTORI" fields="INDIRIZZO"/>
 <pipeline name="PP_CLIENTI" fields="TELEFONO"/>
 <band kind="detail" height="5">
  <field name="DB_NUMERO" x="0" y="0" w="20" h="5" pipeline="PP_STAMPA" field="NUMERO" format="Fattura 0"/>
  <field name="DB_PAG" x="25" y="0" w="50" h="5" pipeline="PP_CONDPAG" field="PAGAMENTO"/>
  <field name="DB_VET" x="80" y="0" w="60" h="5" pipeline="PP_VETTORI" field="INDIRIZZO"/>
  <field name="DB_TEL" x="145" y="0" w="40" h="5" pipeline="PP_CLIENTI" field="TELEFONO"/>
 </band>
</report>
)");
    file.close();
    m->Clic_voce(QStringLiteral("SSVETCON"));
    pump();
    TFM_SSVETCON *f = FM_SSVETCON;
    ASSERT_NE(f, nullptr);
    showActive(f);
    QTemporaryDir cartella;
    Stampe_pdf pdf(cartella.path());
    press(f->Vettori().ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    QStringList righe;
    for (const QString &r : pdf.testi[0].split(u'\n'))
        if (r.contains(QStringLiteral("Fattura")))
            righe << r.simplified();
    // Invoices 1 and 5 of BRT (payments 2 and 1), 3 of D'ANGELO (payment 7: none).
    EXPECT_EQ(righe, (QStringList{QStringLiteral("Fattura 1 CONTRASSEGNO VIA BRT CORRIERI 02 123456"),
                                  QStringLiteral("Fattura 5 RIMESSA DIRETTA VIA BRT CORRIERI 02 123456"),
                                  QStringLiteral("Fattura 3 VIA D'ANGELO TRASPORTI 02 123456")}));
}

TEST(ModelloContrassegni, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Vettori - Contrassegni.RTM"), TFM_SSVETCON::Layout_interno()),
              QString());
}
