// The agents' labels: the two agents printed after four empty positions,
// the empty labels showing nothing, the town line without a postal code
// starting with the town, an inactive agent left out with "Attivi".

#include "reports/agenti/u_ssageeti.h"

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

// Runs the agents' label form through its widgets and checks the text of the PDF it prints. Both
// tests start from the fixture's agents, open FM_SSAGEETI, print with F10 and count "Spett.le",
// which stands once on each filled label. Area_modelli selects the sheet: the models directory of
// the sources in one test, an empty directory in the other. It belongs to the shared session, so
// each test saves it and puts it back at its end. Stampe_pdf is created before the key that
// prints.
TEST(FormEtichetteAgenti, LabelsFromTheStartPosition)
{
    Provvigioni_prova p;
    QTemporaryDir stampe;
    const QString modelli_prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    p.agenti.Go(1);
    p.agenti.ReplaceString("INDIRIZZO", QStringLiteral("VIA EMILIA 12"));
    p.agenti.ReplaceString("CAP", QStringLiteral("47921"));
    p.agenti.ReplaceString("LOCALITA", QStringLiteral("RIMINI"));
    p.agenti.ReplaceString("PROVINCIA", QStringLiteral("RN"));
    p.agenti.Commit();
    p.agenti.Go(2);
    p.agenti.ReplaceString("LOCALITA", QStringLiteral("RAVENNA"));
    p.agenti.ReplaceString("PROVINCIA", QStringLiteral("RA"));
    p.agenti.Commit();
    // ATTIVO at 1 marks an inactive agent, so this third one must not add a label.
    aggiungi(p.agenti, {{"NOMINATIVO", QStringLiteral("ZANI PIERO")}, {"CODICE", 3}, {"ATTIVO", 1}});
    ui::openForm(FM_SSAGEETI);
    pump();
    TFM_SSAGEETI *f = FM_SSAGEETI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join(u'\n').toStdString();
    Stampe_pdf pdf(stampe.path());
    // Position 5 leaves 5 - 1 = 4 labels empty, and the two agents take positions 5 and 6.
    enterField(f->AE_INIZIO, QStringLiteral("5"));
    press(f->AE_INIZIO, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << p.servizi.prompts.texts().join(u'|').toStdString();
    const QString t = pdf.testi[0];
    // The count covers the filled labels only: were the four empty ones to print their fixed text,
    // it would be 6.
    EXPECT_EQ(t.count(QStringLiteral("Spett.le")), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("BIANCHI MARCO")));
    EXPECT_TRUE(t.contains(QStringLiteral("47921 RIMINI RN")));
    EXPECT_TRUE(t.contains(QStringLiteral("RAVENNA RA")));
    EXPECT_FALSE(t.contains(QStringLiteral("ZANI PIERO")));
    EXPECT_TRUE(f->AE_INIZIO->text().isEmpty()); // cleared after the print
    // The labels' work table stays on disk, emptied by the clearing.
    f->close();
    pump();
    Tabella etichette;
    ASSERT_NO_THROW(
        etichette.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_AGEETI.DBF"), {}, false, false));
    EXPECT_EQ(etichette.RecCount(), 0u);
    EXPECT_EQ(etichette.FieldCount(), 5);
    Sessione_corrente().Area_modelli = modelli_prima;
}

// Without the installation's sheet the built-in one prints the same
// labels; the shipped sheet is the built-in layout.
TEST(FormEtichetteAgenti, BuiltInSheetWithoutTheTemplate)
{
    QFile shipped(QStringLiteral(VORN_SOURCE_DIR "/models/Agenti - Etichette.RTM"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // The comparison is byte by byte, line endings included, so a change to the shipped sheet or
    // to the built-in layout has to be made in both.
    EXPECT_EQ(shipped.readAll(), TFM_SSAGEETI::Layout_interno());
    Provvigioni_prova p;
    QTemporaryDir stampe, modelli;
    const QString modelli_prima = Sessione_corrente().Area_modelli;
    // The temporary directory is empty, so no sheet is found there and the built-in one is used.
    Sessione_corrente().Area_modelli = modelli.path();
    ui::openForm(FM_SSAGEETI);
    pump();
    TFM_SSAGEETI *f = FM_SSAGEETI;
    ASSERT_NE(f, nullptr);
    showActive(f);
    Stampe_pdf pdf(stampe.path());
    press(f->Agenti->ED_CODICEINI, Qt::Key_F10);
    pump();
    ASSERT_EQ(pdf.testi.size(), 1) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(pdf.testi[0].count(QStringLiteral("Spett.le")), 2) << pdf.testi[0].toStdString();
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("VERDI LUCA")));
    f->close();
    pump();
    Sessione_corrente().Area_modelli = modelli_prima;
}
