// The demo made on any day of the year opens on a year whose forms take the
// date they propose (today), with every year it holds initialised and the
// drivers' day lists of that day in it.
#include "documents/vendite/u_gesfat.h"
#include "documents/vendite/u_gesftr.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/schema/installation.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_services.h"
#include "sessione_demo.h"
#include "support/sessione_prova.h"
#include "support/ui_helpers.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

QString testo(const fs::path &p)
{
    return QString::fromStdString(p.string());
}

// The first live causal of CAUSAMAG of the kind (customer side).
int causale(const fs::path &anno, const char *tipo)
{
    Table t;
    t.Open(anno / "CAUSAMAG.DBF");
    for (t.GoTop(); !t.Eof(); t.Skip())
        if (!t.IsDeleted() && t.GetTrimString("TIPO").toUpper() == QLatin1String(tipo) &&
            t.GetTrimString("CLI_FOR").toUpper() == u"C")
            return int(t.RecNo());
    return 0;
}

struct Oggi_fissato
{
    explicit Oggi_fissato(const QDate &d) { Imposta_oggi(d); }
    ~Oggi_fissato() { Imposta_oggi({}); }
};

QStringList rifiuti(const ui::ScriptedServices &s)
{
    QStringList r;
    for (const QString &t : s.prompts.texts())
        if (t.contains(QStringLiteral("periodo di lavoro")) || t.contains(QStringLiteral("non è stato inizializzato")))
            r << t;
    return r;
}

} // namespace

TEST(VornDemo, OpensOnAYearWhoseFormsTakeTheDateTheyPropose)
{
    const int y = QDate::currentDate().year();
    for (const QDate &giorno : {QDate(y, 1, 1), QDate(y, 1, 10), QDate(y, 3, 15)}) {
        const QString g = giorno.toString(QStringLiteral("dd.MM.yyyy"));
        SCOPED_TRACE(g.toStdString());
        QTemporaryDir dir;
        const fs::path home = fs::path(dir.path().toStdString()) / "demo";
        QProcess p;
        p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"),
                {testo(home), QStringLiteral("--ridotta"), QStringLiteral("--data"), g});
        ASSERT_TRUE(p.waitForFinished(600000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

        // The year it opens on: the one of that day.
        const InstallAreas areas = readInstallAreas(home);
        const fs::path ditta = areas.data / "BELLINI";
        const QString aperto = IniFile(areas.common2 / "DITTAMAG.INI")
                                   .readString(QStringLiteral("Vornwin"), QStringLiteral("AREA 1"))
                                   .trimmed();
        EXPECT_EQ(fs::path(aperto.toStdString()).filename().string(), std::to_string(giorno.year()));

        // Every year it holds: its company record's period and its general
        // table's year.
        for (const int anno : {giorno.year() - 1, giorno.year()}) {
            const fs::path cartella = ditta / std::to_string(anno);
            Table t;
            t.Open(cartella / "DITTA.DBF");
            t.GoTop();
            EXPECT_EQ(t.GetInteger("DI_ANNOLAV"), anno);
            EXPECT_EQ(t.GetDate("DI_DATAILA"), QDate(anno, 1, 1));
            EXPECT_EQ(t.GetDate("DI_DATAFLA"), QDate(anno, 12, 31));
            t.Close();
            t.Open(cartella / "TAB_AUV.DBF");
            bool trovato = false;
            for (t.GoTop(); !t.Eof(); t.Skip())
                trovato = trovato || (!t.IsDeleted() && t.GetInteger("ANNO") == anno);
            EXPECT_TRUE(trovato) << "TAB_AUV " << anno;
        }

        // The drivers' day lists: dated that day, in the year it opens on,
        // each with its documents.
        {
            Table t;
            t.Open(ditta / std::to_string(giorno.year()) / "GIORDIST.DBF");
            int distinte = 0;
            for (t.GoTop(); !t.Eof(); t.Skip())
                if (!t.IsDeleted()) {
                    ++distinte;
                    EXPECT_EQ(t.GetDate("DATA"), giorno);
                }
            EXPECT_GT(distinte, 0);
            t.Close();
            t.Open(ditta / std::to_string(giorno.year()) / "GIODIMOV.DBF");
            int righe = 0;
            for (t.GoTop(); !t.Eof(); t.Skip())
                righe += t.IsDeleted() ? 0 : 1;
            EXPECT_GE(righe, distinte);
            t.Close();
            t.Open(ditta / std::to_string(giorno.year() - 1) / "GIORDIST.DBF");
            EXPECT_EQ(t.RecCount(), 0u);
        }

        // The forms on that day, as the login leaves the session.
        Sessione_prova sessione;
        ui::ScriptedServices servizi;
        Oggi_fissato oggi(giorno);
        const fs::path cartella = Sessione_demo(home, giorno.year());
        Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.%1").arg(giorno.year());
        Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.%1").arg(giorno.year());
        Sessione_corrente().Codice_utente = QStringLiteral("DEMO");
        Sessione_corrente().Deposito_utente = 1;

        // The invoice: the date it proposes, its year's counters found.
        const int fattura = causale(cartella, "F");
        ASSERT_GT(fattura, 0);
        TFM_GESFAT *f = ui::openForm(FM_GESFAT);
        ASSERT_NE(f, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
        showActive(f);
        EXPECT_EQ(f->ME_DATA->date(), giorno);
        enterField(f->AE_CODCAUSA, QString::number(fattura));
        focusOn(f->ME_DATA);
        press(f->ME_DATA, Qt::Key_Return);
        pump();
        EXPECT_EQ(f->ME_DATA->date(), giorno);
        EXPECT_EQ(rifiuti(servizi), QStringList()) << servizi.prompts.texts().join(u'|').toStdString();
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();

        // Deferred invoicing takes that day as the invoices' date.
        const int differita = causale(cartella, "R");
        ASSERT_GT(differita, 0);
        servizi.prompts.calls.clear();
        TFM_GESFTR *d = ui::openForm(FM_GESFTR);
        ASSERT_NE(d, nullptr) << servizi.prompts.texts().join(u'|').toStdString();
        showActive(d);
        EXPECT_EQ(d->ME_DATA->date(), giorno);
        enterField(d->AE_CODCAUSA, QString::number(differita));
        servizi.prompts.answers = {ui::IDYES, ui::IDYES};
        press(d->CB_TIPOORD, Qt::Key_F10);
        pump();
        EXPECT_FALSE(servizi.prompts.texts().isEmpty()); // it went on to the question or the scan
        EXPECT_EQ(rifiuti(servizi), QStringList()) << servizi.prompts.texts().join(u'|').toStdString();
        d->Domanda_uscita = false;
        d->close();
        pump();
    }
}
