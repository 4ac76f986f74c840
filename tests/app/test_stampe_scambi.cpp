// The templates of the agents' and web orders' prints shipped in models/:
// each loads, prints the company heading, its title and the rows of its
// work table, with the figures of the rows.

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include "exchange/stampa_scambi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "platform/report/report.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariant>

namespace vorn::test {
namespace {

// Prints rows through the report templates in models/ and checks the text of the resulting PDF.
// Each test describes a work table as a list of fields plus rows of values, has it written to a
// DBF file in a temporary folder, and passes it with a template name to the fixture's print
// method. That method returns the text with its blanks compacted, so an expected string can span
// several columns of a row. The company record written in SetUp supplies the heading, and a
// fallback title that no template test expects shows when a template was not used.
struct Campo
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

// A work table in folder with its rows (values in field order).
void tabella(Tabella &t, const QString &cartella, const std::vector<Campo> &campi,
             const std::vector<std::vector<QVariant>> &righe)
{
    // The four lists run in parallel: entry i of each describes field i, so a field must be added
    // to all of them together.
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    // The name is fixed, so two tables made in the same folder share one file; a caller that
    // builds several must close each before making the next.
    n.file = QStringLiteral("_STAMPA.DBF");
    for (const Campo &c : campi) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    // Creation goes through a table object of its own; the caller's t is then opened on the
    // finished file.
    Tabella vuota;
    // A failed ASSERT returns from this helper only, not from the test that called it, and the
    // helper must return void for the macro to compile.
    ASSERT_TRUE(Crea_tabella_lavoro(vuota, n));
    ASSERT_TRUE(Apri_file_tabella(t, true, n.file, QString(), cartella, true));
    for (const auto &r : righe) {
        t.AppendBlank();
        // Values are matched to fields by position. A row shorter than the field list leaves its
        // last fields as AppendBlank made them.
        for (size_t i = 0; i < campi.size() && i < r.size(); ++i) {
            if (campi[i].tipo == 'D')
                t.ReplaceDate(campi[i].nome, r[i].toDate());
            else if (campi[i].tipo == 'N')
                t.ReplaceDouble(campi[i].nome, r[i].toDouble());
            else
                t.ReplaceString(campi[i].nome, r[i].toString());
        }
        t.Commit();
    }
}

// The text with every run of blanks made one blank.
QString compatto(const QString &testo)
{
    // Only spaces and tabs are squeezed. Line breaks stay, because the web orders test looks for a
    // heading alone on its line. The copy is needed because replace changes the string it is
    // called on.
    return QString(testo).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// Holds what a print needs: the work area, the scripted answers to dialogs and a temporary folder
// shared by the DBF and the PDF. A table declared in a test body is destroyed before these
// members, so before the folder is removed.
class StampeScambi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella ditta;
        apriTabella(ditta, QStringLiteral("DITTA"));
        // Record 1 ends up with the same name and VAT number whether or not the area already had a
        // company, so the tests can look for fixed heading text.
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", "Ferramenta Rossi Srl"}, {"DI_PARTITA", "09876543210"}});
        else
            modifica(ditta, 1, {{"DI_RAGIONE", "Ferramenta Rossi Srl"}, {"DI_PARTITA", "09876543210"}});
    }

    QString stampa(Tabella &t, const QString &modello, const QString &intestazione)
    {
        // Lives for this call only, so the texts read below belong to this print alone.
        Stampe_pdf pdf(cartella.path());
        Layout_stampa l; // the built-in layout: used only when the template is missing
        l.titolo = QStringLiteral("SENZA MODELLO");
        l.colonne = {{QStringLiteral("Numero"), QStringLiteral("NUMERO"), 12, {}, true}};
        // An EXPECT, so a missing template is reported by name and the print still runs.
        EXPECT_TRUE(QFile::exists(Sessione_corrente().Area_modelli + QLatin1Char('/') + modello))
            << modello.toStdString();
        EXPECT_TRUE(Stampa_lavoro_scambi({.righe = t,
                                          .layout = l,
                                          .modello = modello,
                                          .intestazione = intestazione,
                                          .documento = QStringLiteral("prova")}))
            << servizi.prompts.texts().join('|').toStdString();
        // With no PDF captured the result is an empty string, and the checks for expected text
        // then fail in the calling test.
        return pdf.testi.isEmpty() ? QString() : compatto(pdf.testi.join(QLatin1Char('\f')));
    }

    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
};

TEST_F(StampeScambi, AgentsOrdersVerificationGroupsTheLinesByOrder)
{
    Tabella t;
    const QDate g(2025, 3, 5);
    // The amounts agree with their lines: 5 x 10 less 10% is 45, 2 x 20 is 40, 3 x 1.5 is 4.5. The
    // two rows of order 11 are adjacent.
    tabella(t, cartella.path(),
            {{"NUMERO", 'N', 6, 0},
             {"DATA", 'D', 8, 0},
             {"SIGLA_ORD", 'C', 3, 0},
             {"MMCC", 'N', 4, 0},
             {"SSSS", 'N', 4, 0},
             {"ARTICOLO", 'C', 20, 0},
             {"DESC", 'C', 90, 0},
             {"UM", 'C', 2, 0},
             {"IVA", 'C', 4, 0},
             {"QTAORD", 'N', 13, 3},
             {"PREZZO", 'N', 15, 4},
             {"SCONTO1", 'N', 5, 2},
             {"SCONTO2", 'N', 5, 2},
             {"SCONTOLIST", 'N', 5, 2},
             {"IMPORTO", 'N', 15, 2},
             {"PROVV", 'N', 5, 2},
             {"OMAGGI", 'N', 13, 3}},
            {{11, g, "AG", 1, 20, "VITE8", "Vite 8 mm", "PZ", "22", 5, 10, 10, 0, 0, 45, 3, 1},
             {11, g, "AG", 1, 20, "BULL10", "Bullone 10", "PZ", "22", 2, 20, 0, 0, 0, 40, 3, 0},
             {12, g, "AG", 1, 21, "DADO8", "Dado 8", "PZ", "10", 3, 1.5, 0, 0, 0, 4.5, 0, 0}});
    const QString testo =
        stampa(t, QStringLiteral("ORDINI - Verifica Importazione Agenti.RTM"), QStringLiteral("per importazione"));
    EXPECT_FALSE(testo.contains(QStringLiteral("SENZA MODELLO"))) << "the template is printed";
    for (const char *atteso :
         {"Ferramenta Rossi Srl", "P.IVA 09876543210", "VERIFICA ORDINI AGENTI", "per importazione",
          "ORDINE AGENTE N° 11 del 05.03.2025 Sigla AG CLIENTE 1 / 20", "ORDINE AGENTE N° 12",
          "VITE8 Vite 8 mm PZ 22 5,000 10,0000 10,00 45,00 3,00 1,000", "Bullone 10",
          // 45 + 40 for order 11, 4.50 for order 12, 89.50 in all
          "Totale Ordine 85,00", "Totale Ordine 4,50", "Totale Ordini 89,50"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(StampeScambi, AgentsOrdersImportLogShowsTheFirmsOrderBesideTheAgents)
{
    Tabella t;
    // The agent's customer and order number differ from the firm's in each row (1/1 against 1/20,
    // 11 against 57), so columns taken from the wrong side would show.
    tabella(t, cartella.path(),
            {{"NUMERO", 'N', 6, 0},
             {"DATA", 'D', 8, 0},
             {"SIGLA_ORD", 'C', 3, 0},
             {"MMCC", 'N', 4, 0},
             {"SSSS", 'N', 4, 0},
             {"CLIENTE", 'C', 30, 0},
             {"NEWMMCC", 'N', 4, 0},
             {"NEWSSSS", 'N', 4, 0},
             {"NEWCLIENTE", 'C', 30, 0},
             {"NUMFOR", 'N', 6, 0},
             {"DATFOR", 'D', 8, 0},
             {"NSIGLA_ORD", 'C', 3, 0},
             {"DESCAGE", 'C', 40, 0},
             {"NOMEZIP", 'C', 60, 0}},
            {{11, QDate(2025, 3, 5), "AG", 1, 1, "EDILNORD", 1, 20, "Edilnord Srl", 57, QDate(2025, 3, 6), "A",
              "0001-BIANCHI", "Trasferimento"},
             {12, QDate(2025, 3, 5), "AG", 1, 2, "NUOVI SPA", 1, 22, "Nuovi Spa", 58, QDate(2025, 3, 6), "A",
              "0001-BIANCHI", "Trasferimento"}});
    const QString testo = stampa(t, QStringLiteral("ORDINI - Importazione Agenti.RTM"),
                                 QStringLiteral("0001-BIANCHI - Trasferimento Ordini del 05 Marzo 2025"));
    EXPECT_FALSE(testo.contains(QStringLiteral("SENZA MODELLO")));
    // Each expected row is one string, the firm's order and customer first, then the agent's,
    // which fixes the column order too. The closing count is the two rows of the table.
    for (const char *atteso :
         {"IMPORTAZIONE ORDINI AGENTI", "0001-BIANCHI - Trasferimento Ordini del 05 Marzo 2025", "ORDINE",
          "RIFERIMENTO ORDINE AGENTE", "57 06.03.2025 A 1 20 Edilnord Srl 11 05.03.2025 AG 1 1 EDILNORD",
          "58 06.03.2025 A 1 22 Nuovi Spa 12 05.03.2025 AG 1 2 NUOVI SPA", "Ordini importati : 2"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

TEST_F(StampeScambi, WebOrdersPrintEachOrderWithItsLines)
{
    const std::vector<Campo> campi = {{"PUNTASEL", 'N', 6, 0}, {"DESCAGE", 'C', 40, 0}, {"NUMERO", 'N', 6, 0},
                                      {"DATA", 'D', 8, 0},     {"PARTITA", 'C', 11, 0}, {"CLIWEB", 'C', 30, 0},
                                      {"MMCC", 'N', 4, 0},     {"SSSS", 'N', 4, 0},     {"CLIENTE", 'C', 30, 0},
                                      {"ERRORE", 'C', 60, 0},  {"NUMFOR", 'N', 6, 0},   {"DATFOR", 'D', 8, 0},
                                      {"RCODICE", 'C', 20, 0}, {"RDESC", 'C', 90, 0},   {"RQTAORD", 'N', 13, 3},
                                      {"RQTAOMA", 'N', 13, 3}, {"NOTE", 'C', 60, 0}};
    const QDate g(2025, 4, 2), f(2025, 4, 3);
    // Order 301 has two lines and order 302 one. The last row is an order without a customer: zero
    // codes, an error text and a null date for the firm's order.
    const std::vector<std::vector<QVariant>> righe = {
        {1, "ROSSI LUCA", 301, g, "01234567890", "", 1, 20, "Edilnord Srl", "", 60, f, "VITE8", "Vite 8 mm", 12, 2,
         "Citofonare Bianchi"},
        {1, "ROSSI LUCA", 301, g, "01234567890", "", 1, 20, "Edilnord Srl", "", 60, f, "DADO8", "Dado 8", 4, 0,
         "Citofonare Bianchi"},
        {2, "ROSSI LUCA", 302, g, "22222222222", "Nuovi Spa", 0, 0, "", "Cliente inesistente", 0, QDate(), "BULL10",
         "Bullone 10", 1.5, 0, ""}};
    // The same rows go through each template; only the title and the expected strings change. The
    // gifts template adds a second figure, 2,000 after 12,000 for VITE8, and totals it as 2 + 0 +
    // 0.
    struct Caso
    {
        const char *modello, *titolo;
        std::vector<const char *> attesi;
    } casi[] = {
        {"ORDINI - Verifica Importazione Agenti WEB.RTM",
         "VERIFICA ORDINI AGENTI WEB",
         {"ROSSI LUCA 301 02.04.2025 01234567890 1 20 Edilnord Srl", "VITE8 12,000 Vite 8 mm", "DADO8 4,000 Dado 8",
          "302 02.04.2025 22222222222 Nuovi Spa", "Cliente inesistente", "BULL10 1,500 Bullone 10",
          // 12 + 4 + 1.5
          "Totale quantità ordinate 17,500"}},
        {"ORDINI - Verifica Importazione Agenti WEB con OMAGGI.RTM",
         "VERIFICA ORDINI AGENTI WEB",
         {"omaggio", "VITE8 12,000 2,000 Vite 8 mm", "Totale quantità ordinate 17,500 2,000"}},
        {"ORDINI - Importazione Agenti WEB.RTM",
         "IMPORTAZIONE ORDINI AGENTI WEB",
         {"ROSSI LUCA 301 02.04.2025 01234567890 1 20 Edilnord Srl 60 03.04.2025", "VITE8 12,000 Vite 8 mm"}},
    };
    for (const Caso &c : casi) {
        Tabella t;
        tabella(t, cartella.path(), campi, righe);
        const QString testo = stampa(t, QString::fromUtf8(c.modello), QString());
        EXPECT_TRUE(testo.contains(QString::fromUtf8(c.titolo))) << c.modello;
        EXPECT_TRUE(testo.contains(QStringLiteral("Ferramenta Rossi Srl"))) << c.modello;
        // Compacted, a date picture with no digits would leave its two dots separated by single
        // blanks, which is the string ruled out here.
        EXPECT_FALSE(testo.contains(QStringLiteral(" . ."))) << c.modello << ": an empty date prints blank";
        // The agent's heading over its orders; the captions; the order's notes.
        EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("(^|\\n) ?ROSSI LUCA ?\\n"))))
            << c.modello << "\n"
            << testo.toStdString();
        for (const char *didascalia : {"CLIENTE WEB", "CLIENTE VORN", "ragione sociale", "Citofonare Bianchi"})
            EXPECT_TRUE(testo.contains(QString::fromUtf8(didascalia))) << c.modello << ": " << didascalia;
        // An equality, so it checks both ways: the caption must appear under the title starting
        // with IMPORT and must be absent under the two VERIFICA titles.
        EXPECT_EQ(testo.contains(QStringLiteral("Ordine VORN")), QString::fromUtf8(c.titolo).startsWith(u"IMPORT"))
            << c.modello;
        for (const char *atteso : c.attesi)
            EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << c.modello << ": " << atteso << "\n"
                                                                   << testo.toStdString();
        // The next pass creates the same file again in the same folder, so this one is released
        // first.
        t.Close();
    }
}

} // namespace
} // namespace vorn::test
