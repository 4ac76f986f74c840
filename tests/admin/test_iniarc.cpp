/*
 * Runs the archive initialisation form against small DBF tables on disk and checks which records,
 * progressives and counters survive. The fixture seeds the year folder; a test then sets the
 * session's year and period, opens the form, queues replies to the prompts and calls TB_Click
 * directly. That order matters, because the year list is built from the session as the form opens
 * and the queued replies are used up in the order the questions come. Results are read back from
 * the files rather than from the form.
 */
#include "admin/u_mc_iniarc.h"

#include "admin_fixture.h"
#include "lib/archivi/sessione.h"
#include "support/ui_helpers.h"

#include <QComboBox>

namespace fs = std::filesystem;
using namespace vorn;

namespace {

// Seeds tables for the different treatments checked below: progressives zeroed in place, records
// removed by date, a table emptied whole, a counter zeroed beside a setting that stays, and orders
// that are asked about first.
class IniarcTest : public test::AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        const fs::path a = anno();
        // Both quantities start non-zero, so a zero found after the run can only come from the
        // initialisation. Two records are needed to see that it reaches past the first one.
        scrivi(a / "ARTICOLI.DBF", [](Table &t) {
            for (const char *c : {"A1", "B2"}) {
                t.AppendBlank();
                t.ReplaceString("CODICE", QLatin1String(c));
                t.ReplaceDouble("GIACENZA", 12);
                t.ReplaceDouble("PRO_CAR_QU", 30);
                t.Commit();
            }
        });
        scrivi(a / "FATEST.DBF", [](Table &t) {
            // NUMERO follows the order of this array: 1 and 4 fall in 2023, 2 and 3 in 2024.
            // Initialising 2024 must therefore leave exactly 1 and 4. The 2024 dates include 31
            // December, the last day of the period, and the records to keep stand on both sides of
            // those to remove.
            const QDate date[] = {QDate(2023, 5, 1), QDate(2024, 2, 3), QDate(2024, 12, 31), QDate(2023, 1, 1)};
            int n = 0;
            for (const QDate &d : date) {
                t.AppendBlank();
                t.ReplaceLong("NUMERO", ++n);
                t.ReplaceDate("DATA", d);
                t.Commit();
            }
        });
        scrivi(a / "MOVMAG.DBF", [](Table &t) {
            t.AppendBlank();
            t.ReplaceLong("N_REGISTRA", 1);
        });
        // Blank records are enough for the two order tables, since the tests only count them.
        scrivi(a / "ORDCLI.DBF", [](Table &t) { t.AppendBlank(); });
        scrivi(a / "ORDMOVC.DBF", [](Table &t) { t.AppendBlank(); });
        // N_REGISTRA is a counter the run resets, DEPOSITI a setting in the same record that must
        // come through unchanged. Together they show that the record is edited and not replaced by
        // a blank one.
        scrivi(a / "TAB_MAG.DBF", [](Table &t) {
            t.AppendBlank();
            t.ReplaceLong("N_REGISTRA", 55);
            t.ReplaceString("DEPOSITI", QStringLiteral("S"));
        });
    }
    // A test may leave its form open or have closed it already, hence the check on the global
    // pointer. The pump lets the close take effect before the base class takes the area down.
    void TearDown() override
    {
        if (FM_MC_INIARC)
            FM_MC_INIARC->close();
        test::pump();
        AdminTest::TearDown();
    }
    // Opens the form through its global pointer and handles the pending events, so the year list
    // can be read as soon as this returns. Session values must be set before the call.
    TFM_MC_INIARC *apri()
    {
        auto *f = ui::openForm(FM_MC_INIARC);
        test::pump();
        return f;
    }
};

} // namespace

TEST_F(IniarcTest, YearsOfTheFinancialYearAndAllForCompaniesWithYearFolders)
{
    // Each row gives the period, the working year, the expected entries in order and the expected
    // preselection. A period from July 2024 to June 2025 touches two calendar years, so both are
    // offered and the working year 2025 is selected. With working year 2026, outside the period,
    // the choice falls back to 2025. When the start lies after the end no year is offered, and
    // "Tutti" stands in the list without being selected.
    const struct
    {
        const char *inizio, *fine;
        int anno;
        QStringList voci;
        QString scelta;
    } casi[] = {
        {"01.07.2024", "30.06.2025", 2025, {"2024", "2025", "Tutti"}, "2025"},
        {"01.01.2025", "31.12.2025", 2025, {"2025", "Tutti"}, "2025"},
        {"01.01.2025", "31.12.2025", 2026, {"2025", "Tutti"}, "2025"},
        {"01.01.2026", "31.12.2025", 2025, {"Tutti"}, ""},
    };
    // The session is rewritten before each opening, and the form is closed and its events handled
    // at the end of the pass, so the next row gets a newly built list.
    for (const auto &c : casi) {
        Sessione_corrente().Data_inizio_esercizio = QLatin1String(c.inizio);
        Sessione_corrente().Data_fine_esercizio = QLatin1String(c.fine);
        Sessione_corrente().Anno_lavoro = c.anno;
        TFM_MC_INIARC *f = apri();
        ASSERT_NE(f, nullptr);
        QStringList voci;
        for (int i = 0; i < f->Anni()->count(); ++i)
            voci << f->Anni()->itemText(i);
        EXPECT_EQ(voci, c.voci) << c.inizio;
        EXPECT_EQ(f->Anni()->currentText(), c.scelta) << c.inizio;
        f->close();
        test::pump();
    }
    // Without year folders there is no "Tutti".
    Sessione_corrente().Area_2 = Sessione_corrente().Area_1;
    // The session still holds the reversed period of the last row, so only the absence of "Tutti"
    // is checked here; findText gives -1 when no entry matches. TearDown closes this form.
    TFM_MC_INIARC *f = apri();
    EXPECT_EQ(f->Anni()->findText(QStringLiteral("Tutti")), -1);
}

TEST_F(IniarcTest, InitialisesTheYearByTheRuleOfEachTable)
{
    // Working year and period agree on 2024, so the form opens with 2024 preselected and the test
    // need not touch the combo box.
    Sessione_corrente().Anno_lavoro = 2024;
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2024");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2024");
    TFM_MC_INIARC *f = apri();
    ASSERT_NE(f, nullptr);
    // Confirm, do not abandon, then "no" to the customer orders' question.
    servizi.prompts.answers = {ui::IDYES, ui::IDNO, ui::IDNO};
    // Calls the handler directly; when it returns the whole run is over, and the recorded prompts
    // can be read from first to last.
    f->TB_Click();
    const QStringList t = servizi.prompts.texts();
    EXPECT_EQ(t.first(), QStringLiteral("ATTENZIONE !\n\nInizializzazione archivi. Confermi ?"));
    EXPECT_TRUE(t.contains(QStringLiteral("ATTENZIONE !\n\nTabella degli ORDINI CLIENTI.\n\nConfermi "
                                          "l'inizializzazione ?")));
    EXPECT_EQ(t.last(), QStringLiteral("Fine Inizializzazione."));

    const fs::path a = anno();
    // Only the chosen year's records go.
    const auto fatest = test::Fotografa(a / "FATEST.DBF");
    // Two of the four invoices remain. Their numbers are compared as well, because the count alone
    // would not show that the 2024 ones were removed.
    ASSERT_EQ(fatest.size(), 2u);
    EXPECT_EQ(fatest[0].campi.at(QStringLiteral("NUMERO")), QStringLiteral("1"));
    EXPECT_EQ(fatest[1].campi.at(QStringLiteral("NUMERO")), QStringLiteral("4"));
    // Progressives zeroed, records kept.
    const auto art = test::Fotografa(a / "ARTICOLI.DBF");
    ASSERT_EQ(art.size(), 2u);
    for (const auto &r : art) {
        EXPECT_EQ(r.campi.at(QStringLiteral("GIACENZA")).toDouble(), 0.0);
        EXPECT_EQ(r.campi.at(QStringLiteral("PRO_CAR_QU")).toDouble(), 0.0);
    }
    // The second code is still in second place, so the items were neither dropped nor reordered
    // while their quantities were zeroed.
    EXPECT_EQ(art[1].campi.at(QStringLiteral("CODICE")), QStringLiteral("B2"));
    // Emptied; counters zeroed, other settings kept.
    EXPECT_EQ(conta(a / "MOVMAG.DBF", true), 0);
    const auto mag = test::Fotografa(a / "TAB_MAG.DBF");
    ASSERT_EQ(mag.size(), 1u);
    EXPECT_EQ(mag[0].campi.at(QStringLiteral("N_REGISTRA")), QStringLiteral("0"));
    EXPECT_EQ(mag[0].campi.at(QStringLiteral("DEPOSITI")), QStringLiteral("S"));
    // "No" keeps the orders and their lines.
    EXPECT_EQ(conta(a / "ORDCLI.DBF"), 1);
    // The lines follow the answer given for the orders: one "no" keeps both tables, and no order
    // is left without its lines.
    EXPECT_EQ(conta(a / "ORDMOVC.DBF"), 1);
}

// Tables treated because their name occurs inside the list text, and a
// "yes" to an asked table: its companions emptied, its counter zeroed; a
// rule with a companion missing does nothing.
TEST_F(IniarcTest, TablesInsideTheListTextAreEmptiedAndAYesEmptiesTheCompanions)
{
    Sessione_corrente().Anno_lavoro = 2024;
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2024");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2024");
    const fs::path a = anno();
    for (const char *t : {"BOLALT", "EFFETTI", "CLIDEPAR", "OFFICINA", "OFFMOV", "TAGLIAND", "TAGLIDET"})
        scrivi(a / (std::string(t) + ".DBF"), [](Table &x) { x.AppendBlank(); });
    // The fixture's TAB_MAG record is edited here, not added to. LAVORAZION is expected to be
    // zeroed by a "yes", while N_ORDCLI belongs to a question answered "no" and has to stay at 4.
    scrivi(a / "TAB_MAG.DBF", [](Table &t) {
        t.GoTop();
        t.ReplaceLong("LAVORAZION", 9);
        t.ReplaceLong("N_ORDCLI", 4);
        t.Commit();
    });
    // An area made before the workshop's times table.
    fs::remove(a / "OFFTEMPO.DBF");
    TFM_MC_INIARC *f = apri();
    ASSERT_NE(f, nullptr);
    // Confirm, do not abandon; "yes" only to the workshop sheets and the coupons.
    servizi.prompts.answers = {ui::IDYES, ui::IDNO};
    QStringList chieste;
    // The hook runs before the reply is taken from the queue, so a "yes" pushed to the front
    // answers the very question that triggered it. Matching on the start of the text makes the
    // test independent of how many other questions come in between.
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        for (const char *titolo : {"ATTENZIONE !\n\nTabella delle SCHEDE DI OFFICINA.",
                                   "ATTENZIONE !\n\nTabella dei TAGLIANDI DI ACCETTAZIONE."})
            if (c.text.startsWith(QString::fromUtf8(titolo))) {
                chieste << c.text;
                servizi.prompts.answers.push_front(ui::IDYES);
            }
    };
    f->TB_Click();
    // The hook holds a reference to the local list chieste, so it is removed before that list goes
    // out of scope.
    servizi.prompts.onCall = nullptr;
    // Both questions must have been asked exactly once. Otherwise the checks on the tables below
    // could pass or fail for the wrong reason.
    EXPECT_EQ(chieste.size(), 2) << servizi.prompts.texts().join(QStringLiteral(" | ")).toStdString();
    const QStringList testi = servizi.prompts.texts();
    // The missing companion is reported once, and the run still reaches its closing message: one
    // rule that cannot be applied does not stop the others.
    EXPECT_EQ(testi.filter(QStringLiteral("File OFFTEMPO.DBF inesistente")).size(), 1)
        << testi.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(testi.last(), QStringLiteral("Fine Inizializzazione."));
    // With true, conta also includes records marked as deleted, so 0 means that the records are
    // physically gone. The first three tables are emptied although the script gave no "yes" for
    // them; the two coupon tables are emptied because of the one it did give.
    for (const char *t : {"BOLALT", "EFFETTI", "CLIDEPAR", "TAGLIAND", "TAGLIDET"})
        EXPECT_EQ(conta(a / (std::string(t) + ".DBF"), true), 0) << t;
    // The workshop question was answered "yes", yet both tables keep their record because OFFTEMPO
    // is missing. The companions are treated all together or not at all.
    for (const char *t : {"OFFICINA", "OFFMOV"})
        EXPECT_EQ(conta(a / (std::string(t) + ".DBF"), true), 1) << t;
    const auto mag = test::Fotografa(a / "TAB_MAG.DBF");
    ASSERT_EQ(mag.size(), 1u);
    EXPECT_EQ(mag[0].campi.at(QStringLiteral("LAVORAZION")).toInt(), 0);
    EXPECT_EQ(mag[0].campi.at(QStringLiteral("N_ORDCLI")).toInt(), 4); // "no" to the customer orders
    EXPECT_EQ(conta(a / "ORDCLI.DBF"), 1);
}

TEST_F(IniarcTest, AbandonKeepsEverything)
{
    TFM_MC_INIARC *f = apri();
    ASSERT_NE(f, nullptr);
    // The two ways out: "no" to the confirmation, or "yes" to it followed by "yes" to abandoning.
    // Prompts and replies are reset on each pass, so the texts checked belong to that run alone.
    for (const QList<int> &risposte : {QList<int>{ui::IDNO}, QList<int>{ui::IDYES, ui::IDYES}}) {
        servizi.prompts.calls.clear();
        servizi.prompts.answers.assign(risposte.begin(), risposte.end());
        f->TB_Click();
        EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("Fine Inizializzazione.")));
        EXPECT_EQ(conta(anno() / "MOVMAG.DBF"), 1);
        EXPECT_EQ(conta(anno() / "FATEST.DBF"), 4);
    }
    // The last question preselects "yes": its default abandons.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_Click();
    // The mask keeps the low twelve bits, so flags above them do not affect the comparison.
    EXPECT_EQ(servizi.prompts.calls.back().flags & 0xFFF, 36);
    EXPECT_EQ(conta(anno() / "MOVMAG.DBF"), 1);
}

// The yearly VAT and counter table of the year area, treated whole: one
// record left for the year, its settings taken from the last record.
TEST_F(IniarcTest, YearlyVatTableKeepsOneRecordWithTheLastSettings)
{
    Sessione_corrente().Anno_lavoro = 2024;
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2024");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2024");
    const fs::path auv = anno() / "TAB_AUV.DBF";
    ASSERT_TRUE(fs::exists(auv));
    scrivi(auv, [](Table &t) {
        // The two rows differ in type, limit and interest, which shows which record the settings
        // came from. The amounts and counters are the same non-zero values in both, so finding
        // them empty afterwards means they were reset and not copied.
        const struct
        {
            int anno, tipo;
            double limite, interessi;
        } righe[] = {{2023, 1, 10.33, 0.5}, {2024, 2, 25.82, 1.5}};
        for (const auto &r : righe) {
            t.AppendBlank();
            t.ReplaceLong("ANNO", r.anno);
            t.ReplaceLong("AU_TIPODIC", r.tipo);
            t.ReplaceDouble("AU_LIMVERS", r.limite);
            t.ReplaceDouble("AU_PECAIV", r.interessi);
            t.ReplaceDouble("AU_CREDINI", 1234.56);
            t.ReplaceLong("AU_NUM1", 77);
            t.ReplaceDate("AU_DATAULD", QDate(2024, 3, 16));
            t.Commit();
        }
    });
    TFM_MC_INIARC *f = apri();
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers = {ui::IDYES, ui::IDNO, ui::IDNO};
    f->TB_Click();
    const auto r = test::Fotografa(auv);
    // Two records become one, with ANNO 2024 and the settings 2, 25.82 and 1.5 of the second row.
    // Credit, number and date come back as zero or blank.
    ASSERT_EQ(r.size(), 1u);
    const auto &c = r[0].campi;
    EXPECT_EQ(c.at(QStringLiteral("ANNO")).toInt(), 2024);
    EXPECT_EQ(c.at(QStringLiteral("AU_TIPODIC")).toInt(), 2);
    EXPECT_EQ(c.at(QStringLiteral("AU_LIMVERS")).toDouble(), 25.82);
    EXPECT_EQ(c.at(QStringLiteral("AU_PECAIV")).toDouble(), 1.5);
    EXPECT_EQ(c.at(QStringLiteral("AU_CREDINI")).toDouble(), 0.0);
    EXPECT_EQ(c.at(QStringLiteral("AU_NUM1")).toInt(), 0);
    EXPECT_TRUE(c.at(QStringLiteral("AU_DATAULD")).trimmed().isEmpty());
}

// Outside the year area with one year chosen: only that year's counters go;
// a year the table lacks gets a record of its own.
TEST_F(IniarcTest, YearlyVatTableInTheCompanyFolderLosesOnlyTheChosenYear)
{
    Sessione_corrente().Anno_lavoro = 2024;
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2024");
    // The period runs to the end of 2025 so that the combo box offers both years used below,
    // although the table starts without a 2025 record.
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2025");
    // The table is moved together with its index file, so that none is left behind in the year
    // folder and the form finds the table in the company folder instead.
    for (const char *f : {"TAB_AUV.DBF", "TABAUV.NTX"})
        if (fs::exists(anno() / f))
            fs::rename(anno() / f, ditta() / f);
    const fs::path auv = ditta() / "TAB_AUV.DBF";
    ASSERT_TRUE(fs::exists(auv));
    scrivi(auv, [](Table &t) {
        for (int anno : {2023, 2024}) {
            t.AppendBlank();
            t.ReplaceLong("ANNO", anno);
            // AU_TIPODIC is derived from the year, 1 for 2023 and 2 for 2024, so a new record
            // shows which one its settings were copied from.
            t.ReplaceLong("AU_TIPODIC", anno - 2022);
            t.ReplaceDouble("AU_CREDINI", 100.5);
            t.Commit();
        }
    });
    TFM_MC_INIARC *f = apri();
    ASSERT_NE(f, nullptr);
    // The second pass works on the result of the first. Choosing 2024 zeroes that record and keeps
    // the count at two; choosing 2025, which has no record, adds a third. The 2023 credit of 100.5
    // must survive both passes, and the 2024 credit stays at the zero set by the first.
    for (const auto &[anno, righe] : {std::pair{2024, 2u}, std::pair{2025, 3u}}) {
        f->Anni()->setCurrentIndex(f->Anni()->findText(QString::number(anno)));
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {ui::IDYES, ui::IDNO, ui::IDNO};
        f->TB_Click();
        const auto r = test::Fotografa(auv);
        ASSERT_EQ(r.size(), righe) << anno;
        EXPECT_EQ(r[0].campi.at(QStringLiteral("AU_CREDINI")).toDouble(), 100.5); // 2023 untouched
        EXPECT_EQ(r[1].campi.at(QStringLiteral("AU_CREDINI")).toDouble(), 0.0);
        if (righe == 3u) {
            EXPECT_EQ(r[2].campi.at(QStringLiteral("ANNO")).toInt(), 2025);
            EXPECT_EQ(r[2].campi.at(QStringLiteral("AU_TIPODIC")).toInt(), 2); // from the last record
        }
    }
}
