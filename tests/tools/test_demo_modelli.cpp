// The demo's print models, saved as their form saves them: every model a
// causal of the demo names is in MODELLI with its settings, so the
// reprints of invoices and transport documents take every document.
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/schema/installation.h"
#include "lib/stampa/modelli_stampa.h"
#include "lib/vendite/ddt_documento.h"
#include "lib/vendite/ristampa_documenti.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>

using namespace vorn;
namespace fs = std::filesystem;

namespace {

QString testo(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// The live records' field values of a table.
std::set<QString> valori(const fs::path &file, const char *campo)
{
    // Values are trimmed, upper-cased and gathered in a set, so a causal's model and the model's
    // own name match whatever their case, and a model shared by several causals comes out once.
    // Blank fields are left out: a causal that names no model asks for nothing in MODELLI.
    std::set<QString> v;
    Table t;
    t.Open(file);
    for (t.GoTop(); !t.Eof(); t.Skip())
        if (!t.IsDeleted() && !t.GetTrimString(campo).isEmpty())
            v.insert(t.GetTrimString(campo).toUpper());
    return v;
}

// The reprint's refusals of documents.
QStringList rifiuti(const ui::ScriptedServices &s)
{
    // Refusals are recognised by fragments of the prompts' wording, which must stay in step with
    // the messages the reprint shows. Other prompts are passed over.
    QStringList r;
    for (const QString &t : s.prompts.texts())
        if (t.contains(QStringLiteral("non considerato")) || t.contains(QStringLiteral("inesistente in Tabella")))
            r << t;
    return r;
}

size_t documenti(const std::vector<Gruppo_ristampa> &gruppi)
{
    // Counts documents, not groups: two groups of 3 and 4 documents give 7.
    size_t n = 0;
    for (const Gruppo_ristampa &g : gruppi)
        n += g.documenti.size();
    return n;
}

} // namespace

TEST(VornDemo, EveryPrintModelOfTheCausalsIsRegisteredAndTheReprintsTakeTheDocuments)
{
    // Declared first because its destructor removes the folder, so the demo stays on disk until
    // everything below has been destroyed.
    QTemporaryDir dir;
    const fs::path home = fs::path(dir.path().toStdString()) / "demo";
    QProcess p;
    p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {testo(home), QStringLiteral("--ridotta")});
    // The limit is in milliseconds, ten minutes. A timeout or a program that did not start ends
    // the test here, since all that follows reads the generated files.
    ASSERT_TRUE(p.waitForFinished(600000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const InstallAreas areas = readInstallAreas(home);
    // Read once, outside the loop over the years: both years' causals are checked against this one
    // set.
    const std::set<QString> modelli = valori(areas.common2 / "MODELLI.DBF", "NOME");
    for (const char *nome : {"FATTURA", "DDT", "ORDINE_CLI", "ORDFOR", "OFFICINA"})
        EXPECT_TRUE(modelli.count(QLatin1String(nome))) << nome;

    const int oggi = QDate::currentDate().year();
    size_t fatture = 0, ddt = 0;
    for (const int anno : {oggi - 1, oggi}) {
        const fs::path cartella = areas.data / "BELLINI" / std::to_string(anno);
        if (!fs::exists(cartella))
            continue;
        SCOPED_TRACE(anno);
        for (const QString &m : valori(cartella / "CAUSAMAG.DBF", "MODULO")) {
            EXPECT_TRUE(modelli.count(m)) << m.toStdString();
            // A session for each model, gone at the end of the turn, so none is still alive when
            // the year's own session is created after this loop.
            test::Sessione_prova s;
            test::Sessione_demo(home, anno);
            // Its settings as the form shows them: a template of the program.
            const Dati_modello_stampa d = Leggi_modello_stampa(m);
            EXPECT_TRUE(d.modulo.endsWith(QStringLiteral(".rtm"))) << m.toStdString();
            EXPECT_TRUE(fs::exists(areas.models / d.modulo.toStdString())) << d.modulo.toStdString();
        }

        test::Sessione_prova sessione;
        ui::ScriptedServices servizi;
        test::Sessione_demo(home, anno);
        // A refused document asks whether to abandon: answered yes.
        servizi.prompts.answers = std::deque<int>(50, ui::IDYES);
        std::vector<Gruppo_ristampa> gruppi;
        {
            // The inner block destroys the invoice document before the transport documents are
            // opened.
            Documento_fattura d(QStringLiteral("_FATMRS"));
            ASSERT_TRUE(d.Apri()) << servizi.prompts.texts().join(u'|').toStdString();
            const Esito_selezione e = Seleziona_documenti_ristampa(d, Selezione_ristampa{}, gruppi, nullptr);
            EXPECT_NE(e, Esito_selezione::Abbandonata) << servizi.prompts.texts().join(u'|').toStdString();
            fatture += documenti(gruppi);
            // A year may give no invoices to reprint without failing here; the totals after the
            // loop require some across the two years.
            if (e == Esito_selezione::Documenti) {
                EXPECT_TRUE(std::any_of(gruppi.begin(), gruppi.end(),
                                        [](const Gruppo_ristampa &g) { return g.Modello() == u"FATTURA"; }));
            }
        }
        // One pass for each value Genere_ddt takes, each with a newly opened document. The count
        // is added right after each selection because gruppi is reused.
        for (const bool fornitori : {false, true}) {
            Documento_trasporto d(QStringLiteral("_BOLMRS"), QStringLiteral("_CLIDARDB"));
            ASSERT_TRUE(d.Apri()) << servizi.prompts.texts().join(u'|').toStdString();
            const Esito_selezione e =
                Seleziona_documenti_ristampa(d, Genere_ddt(d, fornitori), Selezione_ristampa{}, gruppi, nullptr);
            EXPECT_NE(e, Esito_selezione::Abbandonata) << servizi.prompts.texts().join(u'|').toStdString();
            ddt += documenti(gruppi);
        }
        // The prompts gathered here come from all three selections of the year, invoices and both
        // kinds of DDT, as servizi lives for the whole turn.
        EXPECT_TRUE(rifiuti(servizi).isEmpty()) << rifiuti(servizi).join(u'|').toStdString();
    }
    EXPECT_GT(fatture, 0u);
    EXPECT_GT(ddt, 0u);
}
