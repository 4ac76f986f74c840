// The orders by number reached from the main menu: each list opens from
// its item, fits the screen and lists the year's orders; the templates
// shipped are the built-in layouts.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "reports/ordini/u_ssordccor.h"
#include "reports/ordini/u_ssordctot.h"
#include "reports/ordini/u_ssordcxcli.h"
#include "reports/ordini/u_ssordfcor.h"
#include "reports/ordini/u_ssordfsca.h"
#include "reports/per_numero/u_ssordcnum.h"
#include "reports/per_numero/u_ssordfnum.h"
#include "selezioni/lista_selezione.h"
#include "support/ui_helpers.h"

#include <QFile>

using namespace vorn;
using namespace vorn::test;

namespace {

// Two seeded orders, one customer order (7) and one supplier order (9), so a list over either
// archive has exactly one row and its footer total is that order's own total.
class MenuOrdiniNumero : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    // The year of the seeded orders, and the one typed into the yearly summary. The session's
    // current area takes its year from area instead.
    const int anno = 2025;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        // The two revisions are made equal before any item is clicked, so the forms open with
        // archives and program at the same revision.
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // Templates are read from the source tree. VORN_SOURCE_DIR must expand to a string
        // literal, because it is joined to the path at compile time.
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ordcli, ordfor, clienti, fornitor;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        // Names are seeded in mixed case while the lists are expected to show BIANCHI SPA and NERI
        // SNC, so the name check covers the change to capitals too.
        aggiungi(clienti, {{"MMCC", 100}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        aggiungi(fornitor, {{"MMCC", 200}, {"SSSS", 3}, {"RAG_SOC", "Neri snc"}});
        const QDate d(anno, 2, 3);
        // MMCC and SSSS must match the customer seeded above (100/1), since the order itself
        // carries no name. TGEN 61 is what the footer shows as 61,00.
        aggiungi(ordcli, {{"NUMERO", 7}, {"DATA", d}, {"STATO", "I"}, {"MMCC", 100}, {"SSSS", 1}, {"TGEN", 61}});
        aggiungi(ordfor, {{"NUMERO", 9}, {"DATA", d}, {"STATO", "E"}, {"MMCC", 200}, {"SSSS", 3}, {"TGEN", 30.5}});
    }
    void TearDown() override
    {
        // The menu is destroyed while the base fixture's environment still exists, in the reverse
        // order of SetUp.
        m.reset();
        AppFixture::TearDown();
    }
};

// Runs one list from open form to closed form. It is a template because the two list forms are
// different classes that share these member names. An ASSERT here leaves only this function: the
// test is marked failed, but the caller goes on to the next list.
template <class Form> void Lista_dal_menu(Form *f, const char *titolo, const char *ragione, const char *totale)
{
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(titolo));
    EXPECT_LE(f->width(), 1366);
    EXPECT_LE(f->height(), 768);
    // F10 on the processing date starts the list. No selection is typed, so the form's defaults
    // must let the order of 3 February 2025 through.
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    Lista_selezione *l = f->Lista();
    // An ASSERT, because row 0 is read straight after and must exist.
    ASSERT_EQ(l->Righe().rowCount(), 1);
    EXPECT_EQ(l->Righe().row(0).values[size_t(l->Colonna(QStringLiteral("RAG_SOC")))].toString(),
              QString::fromUtf8(ragione));
    // With a single row the sum equals the order's total: 30.5 comes out as 30,50, with a decimal
    // comma and two places.
    EXPECT_EQ(l->griglia->footerText(l->Colonna(QStringLiteral("TGEN"))).trimmed(), QString::fromUtf8(totale));
    f->close();
    pump();
}

// Compares the parsed templates, not the bytes, so a difference in the XML that parses to the same
// template does not count. The chain stops at the first failure: an unreadable file or a failed
// parse gives false, just like a real difference.
bool Modello_uguale(const char *file, const QByteArray &interno)
{
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromUtf8(file));
    report::ReportTemplate spedito, costruito;
    QString errore;
    return f.open(QIODevice::ReadOnly) && report::fromXml(f.readAll(), spedito, &errore) &&
           report::fromXml(interno, costruito, &errore) && spedito == costruito;
}

} // namespace

TEST_F(MenuOrdiniNumero, LeDueListeDalMenu)
{
    m->Clic_voce(QStringLiteral("SSORDCNUM"));
    pump();
    // FM_SSORDCNUM is read only here, after the click and the pump, so the helper gets the form
    // that the item has just opened. The titles are compared with their leading blank.
    Lista_dal_menu(FM_SSORDCNUM, " Ordini Clienti - Lista per Numero", "BIANCHI SPA", "61,00");
    m->Clic_voce(QStringLiteral("SSORDFNUM"));
    pump();
    Lista_dal_menu(FM_SSORDFNUM, " Ordini Fornitori - Lista per Numero", "NERI SNC", "30,50");
}

TEST_F(MenuOrdiniNumero, IModelliSonoILayoutInterni)
{
    // The file name has a small "numero" where the window title has a capital; on a case-sensitive
    // file system it must match the shipped file exactly.
    EXPECT_TRUE(Modello_uguale("Ordini Clienti - Lista per numero.RTM", TFM_SSORDCNUM::Layout_interno()));
    EXPECT_TRUE(Modello_uguale("Ordini Fornitori - Lista per numero.RTM", TFM_SSORDFNUM::Layout_interno()));
}

TEST_F(MenuOrdiniNumero, IRiepiloghiDalMenu)
{
    m->Clic_voce(QStringLiteral("SSORDCTOT"));
    pump();
    ASSERT_NE(FM_SSORDCTOT, nullptr);
    showActive(FM_SSORDCTOT);
    // The summary works on a typed year, which must be that of order 7 for its one row to appear.
    FM_SSORDCTOT->AE_ANNO->setText(QString::number(anno));
    press(FM_SSORDCTOT->ME_DATAELAB, Qt::Key_F10);
    pump();
    // If no result comes, the failure shows the prompts raised so far, which usually tell why the
    // form refused.
    ASSERT_TRUE(FM_SSORDCTOT->Risultato()) << servizi.prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(FM_SSORDCTOT->Lista()->Righe().rowCount(), 1);
    FM_SSORDCTOT->close();
    pump();
    // From here on the forms are only opened, checked by title and closed; no list is run on them.
    m->Clic_voce(QStringLiteral("SSORDFTOT"));
    pump();
    ASSERT_NE(FM_SSORDFTOT, nullptr);
    EXPECT_EQ(FM_SSORDFTOT->windowTitle(), QStringLiteral(" Ordini Fornitori - Riepilogo per Quantità e Valori"));
    FM_SSORDFTOT->close();
    pump();
    m->Clic_voce(QStringLiteral("SSORDFSCA"));
    pump();
    ASSERT_NE(FM_SSORDFSCA, nullptr);
    EXPECT_EQ(FM_SSORDFSCA->windowTitle(), QStringLiteral(" Ordini Fornitori - Analisi Scadenze"));
    FM_SSORDFSCA->close();
    pump();
    m->Clic_voce(QStringLiteral("SSORDCXCLI"));
    pump();
    ASSERT_NE(FM_SSORDCXCLI, nullptr);
    EXPECT_EQ(FM_SSORDCXCLI->windowTitle(), QStringLiteral(" Ordini Clienti - per Clienti"));
    FM_SSORDCXCLI->close();
    pump();
    m->Clic_voce(QStringLiteral("SSORDFXFOR"));
    pump();
    ASSERT_NE(FM_SSORDFXFOR, nullptr);
    EXPECT_EQ(FM_SSORDFXFOR->windowTitle(), QStringLiteral(" Ordini Fornitori - per Fornitori"));
    FM_SSORDFXFOR->close();
    pump();
}

// The two confirmations open from their items; the web-orders import's
// hand-over (Rec_documento 1) lists the orders of _WEBOSTA at once and
// leaves the field at 0.
TEST_F(MenuOrdiniNumero, ConfirmationsFromTheirItems)
{
    m->Clic_voce(QStringLiteral("SSORDFCOR"));
    pump();
    ASSERT_NE(FM_SSORDFCOR, nullptr);
    EXPECT_EQ(FM_SSORDFCOR->windowTitle(), QStringLiteral(" Ordini Fornitori - Conferma d'Ordine"));
    // Order 9 is the only supplier order, so it is the number the form proposes on opening.
    EXPECT_EQ(FM_SSORDFCOR->AE_NUMEROINI->text(), QStringLiteral("9"));
    FM_SSORDFCOR->close();
    pump();
    m->Clic_voce(QStringLiteral("SSORDCCOR"));
    pump();
    ASSERT_NE(FM_SSORDCCOR, nullptr);
    EXPECT_EQ(FM_SSORDCCOR->windowTitle(), QStringLiteral(" Ordini Clienti - Ristampa Conferme"));
    // Opened without a hand-over, the form waits with its selections and has no list yet; compare
    // the second opening below.
    EXPECT_FALSE(FM_SSORDCCOR->Risultato());
    FM_SSORDCCOR->close();
    pump();

    {
        // The inner block ends the life of both table objects before the item is clicked, so the
        // form does not meet the test's own handles on _WEBOSTA.
        Tabella ordcli, web;
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        web.Imposta_nome(QStringLiteral("_WEBOSTA"));
        // The work table takes its structure from ORDCLI, so the order's record can be copied
        // field by field. It must be created before it can be opened below.
        ASSERT_TRUE(Crea_tabella_lavoro_punta(ordcli, web,
                                              {.cartella = Sessione_corrente().Area_comune_2,
                                               .file = QStringLiteral("_WEBOSTA.DBF"),
                                               .con_puntatori = false}));
        ASSERT_TRUE(
            Apri_file_tabella(web, true, QStringLiteral("_WEBOSTA.DBF"), {}, Sessione_corrente().Area_comune_2, true));
        // The first ORDCLI record is order 7. The blank record has to be appended first, as the
        // copy fills web's current record.
        ordcli.GoTop();
        web.AppendBlank();
        Copia_record(web, ordcli);
    }
    // Must be set before the click, since the form picks the request up while it opens.
    m->Richieste.Rec_documento = 1;
    m->Clic_voce(QStringLiteral("SSORDCCOR"));
    pump();
    ASSERT_NE(FM_SSORDCCOR, nullptr);
    EXPECT_EQ(m->Richieste.Rec_documento, 0);
    // No F10 was pressed: the result has to be there from the opening alone.
    ASSERT_TRUE(FM_SSORDCCOR->Risultato()) << servizi.prompts.texts().join(u'\n').toStdString();
    EXPECT_TRUE(FM_SSORDCCOR->Da_ordini_web());
    ASSERT_EQ(FM_SSORDCCOR->Lista()->Righe().rowCount(), 1);
    // Its causal names no model: listed with the reason, not marked.
    Lista_selezione *l = FM_SSORDCCOR->Lista();
    EXPECT_EQ(l->griglia->gridModel()->index(0, l->Colonna(QStringLiteral("ERRORE"))).data().toString().trimmed(),
              QStringLiteral("modello di stampa non presente in causale o inesistente"));
    FM_SSORDCCOR->close();
    pump();
}
