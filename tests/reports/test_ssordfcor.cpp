// The supplier order confirmation on the real widgets: the range defaults,
// every selected order printed in one run through the warehouse settings'
// model with its VAT summary (three lines of 0,10 at 22 %: the rate on
// their sum, 0,07, not the lines' 0,06), the first refused order stopping
// the run before anything prints, and a model that is missing or no bare
// name refused; a line of a grouped article prints.

#include "reports/ordini/u_ssordfcor.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Sets up a 2025 work area with two good orders and opens the form on it. Rows go in before the
// form is built, because the tests expect its range defaults to match them. Members are destroyed
// in reverse order, so the form goes first, while the services, the print folder and the work area
// still exist.
struct Ambiente_conferma_fornitori
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QTemporaryDir stampe;
    std::unique_ptr<TFM_SSORDFCOR> f;

    // The argument goes only into MOD_CON1 of the warehouse settings. The model provided further
    // down is ORDFOR whatever is passed, so another value gives settings that name a model which
    // was not put there.
    explicit Ambiente_conferma_fornitori(const char *modello = "ORDFOR")
    {
        Tabella ditta, fornitor, ordfor, ordmovf, condpag, tab_iva, tab_mag;
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        aggiungi(ditta, {{"DI_RAGIONE", "ROSSI SRL"}, {"DI_ANNOLAV", 2025}});
        aggiungi(tab_mag, {{"MOD_CON1", QString::fromLatin1(modello)}});
        aggiungi(tab_iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"DESCRIZION", "IVA 22%"}});
        aggiungi(condpag, {{"PAGAMENTO", "RIMESSA DIRETTA"}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 1}, {"RAG_SOC", "Verdi srl"}});
        // Both orders use PAGAMENTO 1, and CONDPAG holds a single row, added above without a
        // number. Supplier 60/1 exists too, so orders 5 and 6 pass the checks and a refusal has to
        // come from rows a test adds.
        aggiungi(ordfor, {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 5)}, {"MMCC", 60}, {"SSSS", 1}, {"PAGAMENTO", 1}});
        aggiungi(ordfor, {{"NUMERO", 6}, {"DATA", QDate(2025, 3, 6)}, {"MMCC", 60}, {"SSSS", 1}, {"PAGAMENTO", 1}});
        // Order 5: three lines of 0,10; order 6: one line of 100,00.
        for (int d = 1; d <= 3; ++d)
            aggiungi(ordmovf, {{"NUMERO", 5},
                               {"DATA", QDate(2025, 3, 5)},
                               {"DETTAGLIO", d},
                               {"TIPO", "A"},
                               {"ARTICOLO", "VITE"},
                               {"DESC", "Vite zincata"},
                               {"UM", "PZ"},
                               {"IVA", "22"},
                               {"QTAORD", 1},
                               {"PREZZO", 0.10},
                               {"IMPORTO", 0.10}});
        // 100 pieces at 1 make 100,00; at 22 % the VAT is 22,00 and the order total 122,00, with
        // no rounding involved.
        aggiungi(ordmovf, {{"NUMERO", 6},
                           {"DATA", QDate(2025, 3, 6)},
                           {"DETTAGLIO", 1},
                           {"TIPO", "A"},
                           {"ARTICOLO", "DADO"},
                           {"DESC", "Dado M8"},
                           {"UM", "PZ"},
                           {"IVA", "22"},
                           {"QTAORD", 100},
                           {"PREZZO", 1},
                           {"IMPORTO", 100}});
        // EXPECT rather than ASSERT: the ASSERT macros return from the function, which a
        // constructor does not allow. A failure is recorded and the set-up goes on.
        EXPECT_TRUE(Modello_stampa(QStringLiteral("ORDFOR"), QStringLiteral("ORDINE_FORNITORE.rtm")));
        f = std::make_unique<TFM_SSORDFCOR>();
        f->show();
        pump();
    }
    // Confirms with F10 sent to the start date field, then lets pending events run, so that
    // callers can read prints and messages as soon as it returns.
    void conferma()
    {
        press(f->ME_DATAINI, Qt::Key_F10);
        pump();
    }
    // Gives the latest prompt, or an empty string when none has appeared, since last() must not be
    // called on an empty list. The tests also use it to explain a print that did not arrive.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

TEST(Ssordfcor, DefaultsAndTheWholeRangeInOneRun)
{
    Ambiente_conferma_fornitori a;
    TFM_SSORDFCOR &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Ordini Fornitori - Conferma d'Ordine"));
    // The defaults span the lowest and highest number and date among the orders, here 5 to 6 and
    // 05.03 to 06.03.
    EXPECT_EQ(f.AE_NUMEROINI->text(), QStringLiteral("5"));
    EXPECT_EQ(f.AE_NUMEROFIN->text(), QStringLiteral("6"));
    EXPECT_EQ(f.ME_DATAINI->dateText(), QStringLiteral("05.03.2025"));
    EXPECT_EQ(f.ME_DATAFIN->dateText(), QStringLiteral("06.03.2025"));
    EXPECT_EQ(f.Modello_stampa(), QStringLiteral("ORDFOR"));

    Stampe_pdf pdf(a.stampe.path());
    a.conferma();
    // One text for two orders shows that they share a print. The test must stop here on failure,
    // because at(0) needs an element.
    ASSERT_EQ(pdf.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = pdf.testi.at(0);
    // Both orders in the one print.
    EXPECT_TRUE(t.contains(QStringLiteral("Vite zincata"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Dado M8")));
    // Order 5: 22 % of 0,30 is 0,066: 0,07 (the lines' own VAT would sum 0,06).
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("22,00\\s+0,30\\s+0,07")))) << t.toStdString();
    // 0,30 plus 0,07. Rounding line by line would give 0,02 three times, so 0,06 of VAT and a
    // total of 0,36.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totale ordine\\s+0,37"))));
    // Order 6: 100,00 and 22,00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("22,00\\s+100,00\\s+22,00"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totale ordine\\s+122,00"))));
    EXPECT_FALSE(t.contains(QStringLiteral("0,06")));
    // Back to the reset.
    EXPECT_EQ(f.AE_NUMEROINI->text(), QStringLiteral("5"));
}

// An article of a merchandise group: its lines find the group by its code
// and the orders print.
TEST(Ssordfcor, ALineOfAGroupedArticlePrints)
{
    Ambiente_conferma_fornitori a;
    {
        Tabella articoli, gruppi;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", "MINUTERIA"}, {"DESC", "Minuteria metallica"}});
        // The article writes its group in lower case while the group's code is in upper case; the
        // order must print despite the difference. These rows are added after the form has opened.
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado M8"}, {"GRUPPO", "minuteria"}});
    }
    Stampe_pdf pdf(a.stampe.path());
    a.conferma();
    ASSERT_EQ(pdf.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(pdf.testi.at(0).contains(QStringLiteral("Dado M8")));
}

TEST(Ssordfcor, TheFirstRefusedOrderStopsTheRun)
{
    Ambiente_conferma_fornitori a;
    {
        Tabella ordfor;
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        // Each added order has one fault: 7 names supplier 60/9, which has no row, with a good
        // payment; 8 has a good supplier but payment 4, where only one payment exists.
        aggiungi(ordfor, {{"NUMERO", 7}, {"DATA", QDate(2025, 3, 7)}, {"MMCC", 60}, {"SSSS", 9}, {"PAGAMENTO", 1}});
        aggiungi(ordfor, {{"NUMERO", 8}, {"DATA", QDate(2025, 3, 8)}, {"MMCC", 60}, {"SSSS", 1}, {"PAGAMENTO", 4}});
    }
    Stampe_pdf pdf(a.stampe.path());
    struct Caso
    {
        int da, a;
        const char *messaggio;
    };
    // The range 5 to 7 starts with two good orders, so the refusal comes from the third. The range
    // 6 to 5 is refused for its bounds alone.
    const std::vector<Caso> casi{
        {5, 7,
         "ATTENZIONE ! Fornitore 60/9 inesistente. Impossibile proseguire.\n\nVerificare l' Ordine n° 7 del "
         "07.03.2025"},
        {8, 8,
         "ATTENZIONE ! Tipo di Pagamento 4 inesistente. Impossibile proseguire.\n\nVerificare l' Ordine n° 8 del "
         "08.03.2025"},
        {6, 5, "ATTENZIONE ! Selezione numeri errata."}};
    for (const Caso &c : casi) {
        // The reset comes first, as it would overwrite values set before it. The end date then
        // moves to the end of the year, so that the dates do not exclude orders 7 and 8.
        a.f->Azzera_variabili();
        a.f->ME_DATAFIN->setDateText(QStringLiteral("31.12.2025"));
        a.f->AE_NUMEROINI->setText(QString::number(c.da));
        a.f->AE_NUMEROFIN->setText(QString::number(c.a));
        a.conferma();
        EXPECT_EQ(a.ultimo(), QString::fromUtf8(c.messaggio));
    }
    // The collector lives across all the cases. Had orders 5 and 6 been printed before 7 was
    // checked, their text would be here.
    EXPECT_TRUE(pdf.testi.isEmpty());
}

// An unknown supplier opens the generic list titled "Fornitore"; the choice
// fills both codes and the name.
TEST(Ssordfcor, TheSupplierLookupIsTheGenericList)
{
    Ambiente_conferma_fornitori a;
    TFM_SSORDFCOR &f = *a.f;
    QString titolo;
    QStringList colonne;
    // Stands in for the list window: it notes the title and columns, then returns the record
    // number of supplier 60/1 as the choice, or 0 for none. Columns are appended, so a second
    // opening would double them and fail the check.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &l) {
        titolo = l.titolo;
        for (const Colonna_lista_generica &c : l.colonne)
            colonne << c.campo;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            if (t.GetInteger("MMCC") == 60 && t.GetInteger("SSSS") == 1)
                return int(t.RecNo());
        return 0;
    };
    enterField(f.AE_MMCC, QStringLiteral("60"));
    // 60/99 has no row in FORNITOR, so completing the pair opens the list. The choice must then
    // replace the typed 99 with 1.
    enterField(f.AE_SSSS, QStringLiteral("99"));
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    Ganci_lib().liste.lista = nullptr;
    EXPECT_EQ(titolo, QStringLiteral("Fornitore"));
    EXPECT_EQ(colonne, (QStringList{"MMCC", "SSSS", "RAG_SOC", "LOCALITA"}));
    EXPECT_EQ(f.AE_SSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(f.LB_D_CLIENTE->text().trimmed(), QStringLiteral("Verdi srl"));
}

TEST(Ssordfcor, AModelMissingOrNoBareNameIsRefused)
{
    // NESSUNO is a bare name with no model behind it. The other value ends in the name of the
    // model that is provided but carries a path, and must be refused with the same message.
    for (const char *modello : {"NESSUNO", "..\\ORDFOR"}) {
        // A new environment for each name, because the name is written to the settings while the
        // environment is built.
        Ambiente_conferma_fornitori a(modello);
        Stampe_pdf pdf(a.stampe.path());
        a.conferma();
        EXPECT_EQ(a.ultimo(),
                  QStringLiteral("ATTENZIONE ! Il modello di stampa del documento è inesistente. Fine Lavoro"));
        EXPECT_TRUE(pdf.testi.isEmpty());
    }
}

} // namespace
