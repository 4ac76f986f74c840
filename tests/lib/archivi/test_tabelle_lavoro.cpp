/*
 * Exercises work tables on real DBF files: creating them, copying records between different
 * layouts, blanking records, inserting rows and measuring files. Each test builds an AreaDiLavoro
 * first, because the folder used for the work files, Area_comune_2 of the current session, comes
 * from it and is the same directory as area.aree.common2. Where a test declares ScriptedServices,
 * messages raised by the library are collected in its prompts, so refusals can be checked by their
 * text.
 */
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace vorn;
using namespace vorn::ui;
using namespace vorn::test;
namespace fs = std::filesystem;

namespace {

// Names and types are parallel lists, matched by position with the widths and decimals given at
// each creation. The order matters to the blanking test, which addresses INTERO and LUNGO as
// fields 3 and 4.
const QStringList kNomi{"TESTO", "DATA", "INTERO", "LUNGO", "IMPORTO", "FLAG", "NOTE"};
const std::vector<char> kTipi{'C', 'D', 'N', 'N', 'N', 'L', 'M'};

} // namespace

TEST(TabelleLavoro, CreationInTheGivenFolder)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella t(QStringLiteral("_LAVORO"));
    // Without a folder nothing is created: the call returns false and raises exactly one message.
    EXPECT_FALSE(Crea_tabella_lavoro(
        t, {.file = "_LAVORO.DBF", .nomi = {"A"}, .tipi = {'C'}, .larghezze = {5}, .decimali = {0}}));
    EXPECT_EQ(s.prompts.texts(), QStringList{"ATTENZIONE !\n\nArea di creazione tabella non inizializzata"});

    ASSERT_TRUE(Crea_tabella_lavoro(t, {.cartella = Sessione_corrente().Area_comune_2,
                                        .file = "_LAVORO.DBF",
                                        .nomi = kNomi,
                                        .tipi = kTipi,
                                        .larghezze = {10, 8, 4, 6, 15, 1, 10},
                                        .decimali = {0, 0, 0, 0, 2, 0, 0}}));
    // Creation leaves the table closed, so a caller has to open it before use, as is done with the
    // next work table.
    EXPECT_FALSE(t.IsOpen());
    EXPECT_TRUE(fs::exists(area.aree.common2 / "_LAVORO.DBF"));

    // A source table's fields, extra fields, then the pointers.
    Tabella bolle(QStringLiteral("BOLLE")), lavoro(QStringLiteral("_BOLLE")), catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&bolle}, {}, catalogo, true));
    // No file name is given here, and the later open passes only the table object, so the two
    // calls must agree on the file by themselves.
    ASSERT_TRUE(Crea_tabella_lavoro_punta(bolle, lavoro,
                                          {.cartella = Sessione_corrente().Area_comune_2,
                                           .nomi = {"SELEZIONE"},
                                           .tipi = {'L'},
                                           .larghezze = {1},
                                           .decimali = {0}}));
    ASSERT_TRUE(Apri_tabella(lavoro, true));
    // The three additional fields are SELEZIONE, requested above, plus PUNTA and ELIMINATO, which
    // the function appends itself. The source fields must come first and unchanged, so a field
    // number valid in the source is valid in the work table too.
    ASSERT_EQ(lavoro.FieldCount(), bolle.FieldCount() + 3);
    for (int n = 1; n <= bolle.FieldCount(); ++n) {
        EXPECT_EQ(lavoro.FieldName(n), bolle.FieldName(n));
        EXPECT_EQ(lavoro.FieldType(n), bolle.FieldType(n));
        EXPECT_EQ(lavoro.FieldWidth(n), bolle.FieldWidth(n));
        EXPECT_EQ(lavoro.FieldDecimals(n), bolle.FieldDecimals(n));
    }
    const int c = bolle.FieldCount();
    EXPECT_EQ(lavoro.FieldName(c + 1), QStringLiteral("SELEZIONE"));
    EXPECT_EQ(lavoro.FieldName(c + 2), QStringLiteral("PUNTA"));
    EXPECT_EQ(lavoro.FieldWidth(c + 2), 6);
    EXPECT_EQ(lavoro.FieldName(c + 3), QStringLiteral("ELIMINATO"));
    EXPECT_EQ(lavoro.FieldWidth(c + 3), 1);

    // Earlier messages are dropped so that the exact list comparison below sees just the one from
    // this call.
    s.prompts.calls.clear();
    // A folder made only of blanks counts as not set. This function has its own wording for the
    // refusal, different from the one checked above.
    EXPECT_FALSE(Crea_tabella_lavoro_punta(bolle, lavoro, {.cartella = QStringLiteral(" ")}));
    EXPECT_EQ(s.prompts.texts(),
              QStringList{"ATTENZIONE !\n\nArea di creazione tabella non inizializzata o inesistente."});
    s.prompts.calls.clear();
    // The folder is named but does not exist, so the failure comes from creating the file. Only
    // the start of the message is compared, as the rest depends on the area's path.
    EXPECT_FALSE(Crea_tabella_lavoro(t, {.cartella = AreaDiLavoro::q(area.aree.common2 / "manca"),
                                         .file = "_X.DBF",
                                         .nomi = {"A"},
                                         .tipi = {'C'},
                                         .larghezze = {5},
                                         .decimali = {0}}));
    ASSERT_EQ(s.prompts.calls.size(), 1u);
    EXPECT_TRUE(s.prompts.calls[0].text.startsWith("ATTENZIONE !\n\nImpossibile creare il file "));
}

TEST(TabelleLavoro, RecordCopyConvertsBetweenTypes)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella src, dst;
    // Fields are paired by name, and the two layouts differ in type or width so that nearly every
    // pair needs a conversion. SOLO exists only in the destination and therefore has no source
    // value.
    creaTabellaLavoro(src, "_SRC.DBF", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "L", "M"},
                      {'N', 'N', 'N', 'C', 'C', 'N', 'D', 'N', 'L', 'M', 'C'}, {15, 15, 15, 5, 3, 6, 8, 15, 1, 10, 4},
                      {2, 2, 2, 0, 0, 0, 0, 2, 0, 0, 0});
    creaTabellaLavoro(dst, "_DST.DBF", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "L", "M", "SOLO"},
                      {'C', 'N', 'N', 'N', 'N', 'C', 'C', 'N', 'L', 'M', 'D', 'C'},
                      {5, 4, 4, 4, 4, 6, 10, 6, 1, 10, 8, 3}, {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0});
    src.AppendBlank();
    src.Replace("A", R_DOUBLE, 12.5);    // N 15,2 -> C: rounded whole number
    src.Replace("B", R_DOUBLE, 12.5);    // N 15,2 -> N 4: truncated
    src.Replace("C", R_DOUBLE, 12345.0); // too wide for N 4: left out
    src.Replace("D", R_CHAR, "12345");   // longer than N 4: left out
    src.Replace("E", R_CHAR, "123");     // C -> N 4
    src.Replace("F", R_LONG, 4711.0);    // N -> C
    src.Replace("G", R_DATESTR, "05.03.2024");
    src.Replace("H", R_DOUBLE, 1000.0); // too wide for N 6,2 (999,99)
    src.ReplaceLogical("I", true);
    src.ReplaceMemo("L", "  nota  ");
    src.Replace("M", R_CHAR, "x"); // C -> D: skipped
    src.Commit();
    // The fields expected to be skipped get recognisable values first. Without them, a field left
    // alone could not be told from one overwritten with zero or blanks.
    dst.AppendBlank();
    dst.Replace("C", R_INTEGER, 7.0);
    dst.Replace("D", R_INTEGER, 8.0);
    dst.Replace("H", R_DOUBLE, 1.5);
    dst.Replace("SOLO", R_CHAR, "abc");
    dst.Commit();

    // The copy still reports success when single values do not fit or cannot be converted; those
    // fields just keep what they had.
    EXPECT_TRUE(Copia_record(dst, src));
    dst.Refresh();
    // The same 12.5 gives 13 as text but 12 in a whole-number field, because text is rounded and
    // numbers are truncated. GetString keeps the padding to the field's width of 5.
    EXPECT_EQ(dst.GetString("A"), QStringLiteral("13   "));
    EXPECT_EQ(dst.GetInteger("B"), 12);
    EXPECT_EQ(dst.GetInteger("C"), 7);
    EXPECT_EQ(dst.GetInteger("D"), 8);
    EXPECT_EQ(dst.GetInteger("E"), 123);
    EXPECT_EQ(dst.GetTrimString("F"), QStringLiteral("4711"));
    EXPECT_EQ(dst.GetTrimString("G"), QStringLiteral("05.03.2024"));
    EXPECT_DOUBLE_EQ(dst.GetDouble("H"), 1.5);
    EXPECT_TRUE(dst.GetLogical("I"));
    EXPECT_EQ(dst.GetMemo("L"), QStringLiteral("nota"));
    // This is how an empty date reads: the two dots stay and the digits are blanks. The text "x"
    // has left the date field empty.
    EXPECT_EQ(dst.GetDateString("M"), QStringLiteral("  .  .    "));
    EXPECT_EQ(dst.GetTrimString("SOLO"), QStringLiteral("abc"));
}

TEST(TabelleLavoro, RecordCopyWritesOnlyWhatChanged)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella src, dst;
    creaTabellaLavoro(src, "_SRC.DBF", {"T", "N", "D"}, {'C', 'N', 'D'}, {10, 6, 8}, {0, 0, 0});
    creaTabellaLavoro(dst, "_DST.DBF", {"T", "N", "D"}, {'C', 'N', 'D'}, {10, 6, 8}, {0, 0, 0});
    // Both files get an identical record and are closed, so that they can be opened again below
    // with the access each check needs.
    for (Tabella *t : {&src, &dst}) {
        t->AppendBlank();
        t->Replace("T", R_CHAR, "uguale");
        t->Replace("N", R_LONG, 42.0);
        t->Replace("D", R_DATESTR, "01.02.2024");
        t->Commit();
        t->Close();
    }
    // A read-only destination: any write would raise an error.
    Table sola, sorgente;
    Table::OpenOptions ro;
    ro.readOnly = true;
    sola.Open(area.aree.common2 / "_DST.DBF", {}, ro);
    sorgente.Open(area.aree.common2 / "_SRC.DBF");
    sola.GoTop();
    sorgente.GoTop();
    // Text, number and date are all equal, so the copy must find nothing to write; a single
    // needless write would throw here.
    EXPECT_NO_THROW(Copia_record(sola, sorgente));

    // A zero is written even when the destination already holds zero.
    sorgente.Close();
    ASSERT_TRUE(Apri_file_tabella(src, true, "_SRC.DBF", {}, Sessione_corrente().Area_comune_2, true));
    src.Replace("N", R_LONG, 0.0);
    src.Commit();
    sola.Refresh();
    // The source now has 0 in N while the destination still has 42, so the copy must write, and
    // the read-only table answers with TableError.
    EXPECT_THROW(Copia_record(sola, src), TableError);
}

// The copy works out each pair of layouts once: the same table objects
// reopened on other fields, and several pairs used in turn, still copy by
// the fields they have now.
TEST(TabelleLavoro, RecordCopyFollowsTheLayoutsOfTheTablesGiven)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella src, dst, altra;
    creaTabellaLavoro(src, "_SRC.DBF", {"A", "B"}, {'N', 'C'}, {6, 10}, {2, 0});
    creaTabellaLavoro(dst, "_DST.DBF", {"A", "B"}, {'N', 'C'}, {6, 10}, {2, 0});
    // This layout reverses the field order and narrows B to 4 characters, so copying by position
    // instead of by name would show up at once.
    creaTabellaLavoro(altra, "_ALT.DBF", {"B", "A"}, {'C', 'C'}, {4, 8}, {0, 0});
    src.AppendBlank();
    src.Replace("A", R_DOUBLE, 12.34);
    src.Replace("B", R_CHAR, "primo");
    src.Commit();
    // The second round uses both pairs again in alternation, so a pairing worked out in the first
    // round must not be mixed up with the other destination's.
    for (int giro = 0; giro < 2; ++giro) {
        dst.AppendBlank();
        altra.AppendBlank();
        EXPECT_TRUE(Copia_record(dst, src));
        EXPECT_TRUE(Copia_record(altra, src));
        EXPECT_DOUBLE_EQ(dst.GetDouble("A"), 12.34);
        EXPECT_EQ(dst.GetTrimString("B"), QStringLiteral("primo"));
        EXPECT_EQ(altra.GetTrimString("A"), QStringLiteral("12"));
        // Text too long for a text field is cut, "primo" becoming "prim", whereas text too long
        // for a numeric field is left out altogether.
        EXPECT_EQ(altra.GetTrimString("B"), QStringLiteral("prim"));
    }

    // The destination made again with other types, widths and order.
    creaTabellaLavoro(dst, "_DST.DBF", {"C", "B", "A"}, {'C', 'N', 'C'}, {3, 4, 8}, {0, 0, 0});
    src.Replace("B", R_CHAR, "77");
    src.Commit();
    dst.AppendBlank();
    EXPECT_TRUE(Copia_record(dst, src));
    dst.Refresh();
    EXPECT_EQ(dst.GetTrimString("A"), QStringLiteral("12"));
    EXPECT_EQ(dst.GetInteger("B"), 77);
    EXPECT_EQ(dst.GetTrimString("C"), QString());
}

TEST(TabelleLavoro, ACopyLeftForTheCallersCommitGivesThePlainCopy)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella src, uno, due;
    creaTabellaLavoro(src, "_SRC.DBF", {"T", "N", "D", "X"}, {'C', 'N', 'D', 'N'}, {10, 15, 8, 15}, {0, 2, 0, 2});
    for (auto [t, file] : {std::pair{&uno, "_UNO.DBF"}, std::pair{&due, "_DUE.DBF"}})
        creaTabellaLavoro(*t, file, {"T", "N", "D", "X", "PUNTA"}, {'C', 'N', 'D', 'N', 'N'}, {10, 4, 8, 6, 6},
                          {0, 0, 0, 2, 0});
    // N goes from two decimals to a whole number of four digits, so 10.7 arrives as 10 and 3.2 as
    // 3.
    const double numeri[] = {10.7, 0, 3.2};
    const double importi[] = {1.5, 1000, 0}; // 1000 is too wide for N 6,2
    for (int i = 0; i < 3; ++i) {
        src.AppendBlank();
        src.Replace("T", R_CHAR, QStringLiteral("riga %1  ").arg(i));
        src.Replace("N", R_DOUBLE, numeri[i]);
        // The second row keeps an empty date, so the comparison also covers copying a blank.
        if (i != 1)
            src.Replace("D", R_DATESTR, QStringLiteral("0%1.03.2024").arg(i + 1));
        src.Replace("X", R_DOUBLE, importi[i]);
        src.Commit();
    }
    // The caller commits its own field with the copy.
    for (uint32_t r = 1; r <= 3; ++r) {
        src.Go(r);
        uno.AppendBlank();
        EXPECT_TRUE(Copia_record(uno, src));
        due.AppendBlank();
        // With false as the last argument the copy leaves the commit to the caller. PUNTA is then
        // set on the same pending record, and one commit stores both.
        EXPECT_TRUE(Copia_record(due, src, false));
        due.ReplaceLong("PUNTA", r);
        due.Commit();
    }
    // Closing and reopening makes the comparison read what reached the files, not values still
    // held by the open tables.
    uno.Close();
    due.Close();
    ASSERT_TRUE(Apri_file_tabella(uno, true, "_UNO.DBF", {}, Sessione_corrente().Area_comune_2, true));
    ASSERT_TRUE(Apri_file_tabella(due, true, "_DUE.DBF", {}, Sessione_corrente().Area_comune_2, true));
    ASSERT_EQ(due.RecCount(), 3u);
    for (uint32_t r = 1; r <= 3; ++r) {
        uno.Go(r);
        due.Go(r);
        for (const char *f : {"T", "N", "D", "X"})
            EXPECT_EQ(due.GetString(f), uno.GetString(f)) << r << " " << f;
        EXPECT_EQ(due.GetInteger("PUNTA"), int(r));
    }
    due.Go(1);
    EXPECT_EQ(due.GetString("T"), QStringLiteral("riga 0    "));
    EXPECT_EQ(due.GetInteger("N"), 10);
    EXPECT_EQ(due.GetDateString("D"), QStringLiteral("01.03.2024"));
    due.Go(2);
    // 1000 did not fit and was skipped, so the newly appended record still reads as zero.
    EXPECT_DOUBLE_EQ(due.GetDouble("X"), 0.0);
}

TEST(TabelleLavoro, BlankingARecord)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella t;
    creaTabellaLavoro(t, "_AZZ.DBF", kNomi, kTipi, {10, 8, 4, 6, 15, 1, 10}, {0, 0, 0, 0, 2, 0, 0});
    t.AppendBlank();
    t.Replace("TESTO", R_CHAR, "abc");
    t.Replace("DATA", R_DATESTR, "01.02.2024");
    t.Replace("INTERO", R_INTEGER, 3.0);
    t.Replace("LUNGO", R_LONG, 33333.0);
    t.Replace("IMPORTO", R_DOUBLE, 1.25);
    t.ReplaceLogical("FLAG", true);
    t.ReplaceMemo("NOTE", "nota");
    t.Commit();
    t.Imposta_modo_veloce(false);

    // The last two arguments are the first and last field to blank, counted from 1: 3 and 4 cover
    // INTERO and LUNGO. TESTO before them and IMPORTO after them must survive.
    EXPECT_TRUE(Azzera_record(t, t.RecNo(), 3, 4));
    EXPECT_EQ(t.GetTrimString("TESTO"), QStringLiteral("abc"));
    EXPECT_EQ(t.GetInteger("INTERO"), 0);
    EXPECT_DOUBLE_EQ(t.GetDouble("IMPORTO"), 1.25);

    // A range of 0, 0 stands for the whole record, though logical and memo fields are left out of
    // it.
    EXPECT_TRUE(Azzera_record(t, t.RecNo(), 0, 0));
    t.Refresh();
    EXPECT_EQ(t.GetTrimString("TESTO"), QString());
    EXPECT_EQ(t.GetDateString("DATA"), QStringLiteral("  .  .    "));
    EXPECT_EQ(t.GetLong("LUNGO"), 0);
    EXPECT_FALSE(t.IsBlank("LUNGO")); // 0 written, not blank
    EXPECT_DOUBLE_EQ(t.GetDouble("IMPORTO"), 0);
    EXPECT_TRUE(t.GetLogical("FLAG")); // L and M untouched
    EXPECT_EQ(t.GetMemo("NOTE"), QStringLiteral("nota"));
    // Speed mode was off before the calls and must be found off again afterwards.
    EXPECT_FALSE(t.Modo_veloce());
}

namespace {
// Data source that only logs its calls, to show that the insertion detaches it before changing
// rows and reattaches it afterwards, once each.
struct Griglia : Sorgente_dati
{
    QStringList eventi;
    void Stacca() override { eventi << "stacca"; }
    void Riattacca() override { eventi << "riattacca"; }
};
} // namespace

TEST(TabelleLavoro, InsertingARowKeepsTrailingFieldsInPlace)
{
    AreaDiLavoro area;
    ScriptedServices s;
    Tabella t;
    creaTabellaLavoro(t, "_RIGHE.DBF", {"ARTICOLO", "PUNTA", "ELIMINATO"}, {'C', 'N', 'N'}, {10, 6, 1}, {0, 0, 0});
    const char *articoli[] = {"UNO", "DUE", "TRE"};
    for (int i = 0; i < 3; ++i) {
        t.AppendBlank();
        t.Replace("ARTICOLO", R_CHAR, articoli[i]);
        t.Replace("PUNTA", R_LONG, double(100 + i));
        t.Replace("ELIMINATO", R_INTEGER, i == 1 ? 1.0 : 0.0);
        t.Commit();
    }
    t.Unlock(0);
    // Insertion does nothing while speed mode is on, as the end of this test shows, so it has to
    // be switched off first.
    t.Imposta_modo_veloce(false);
    // The current record marks where the new row goes, and the insertion must come back to it.
    t.Go(1);
    Griglia g;
    Inserisci_riga_tabella(t, &g, 2);
    EXPECT_TRUE(s.prompts.calls.empty()) << s.prompts.texts().join("|").toStdString();
    EXPECT_EQ(g.eventi, QStringList({"stacca", "riattacca"}));
    EXPECT_EQ(t.RecNo(), 1u);
    EXPECT_FALSE(t.Modo_veloce());
    ASSERT_EQ(t.RecCount(), 4u);
    struct Riga
    {
        const char *articolo;
        int punta;
        int eliminato;
    };
    // Articles move down one record and take ELIMINATO with them: DUE leaves record 2 for record 3
    // and keeps its 1. PUNTA stays with the physical record, so 100, 101 and 102 remain in records
    // 1 to 3 and the added last record has 0.
    const Riga attese[] = {{"", 100, 0}, {"UNO", 101, 0}, {"DUE", 102, 1}, {"TRE", 0, 0}};
    for (uint32_t r = 1; r <= 4; ++r) {
        t.Go(r);
        EXPECT_EQ(t.GetTrimString("ARTICOLO"), QString::fromLatin1(attese[r - 1].articolo)) << r;
        EXPECT_EQ(t.GetLong("PUNTA"), attese[r - 1].punta) << r;
        EXPECT_EQ(t.GetInteger("ELIMINATO"), attese[r - 1].eliminato) << r;
    }

    // Nothing happens with speed mode on or a row outside the table.
    t.Imposta_modo_veloce(true);
    Inserisci_riga_tabella(t, &g, 2);
    EXPECT_EQ(t.RecCount(), 4u);
    t.Imposta_modo_veloce(false);
    Inserisci_riga_tabella(t, &g, 4);
    EXPECT_EQ(t.RecCount(), 4u);
}

TEST(TabelleLavoro, FileSize)
{
    AreaDiLavoro area;
    const fs::path vuoto = area.aree.common2 / "vuoto.txt";
    std::ofstream(vuoto).close();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before its size is read.
    std::ofstream(area.aree.common2 / "dieci.txt") << "0123456789";
    EXPECT_EQ(Dimensione_file(AreaDiLavoro::q(vuoto)), 0);
    EXPECT_EQ(Dimensione_file(AreaDiLavoro::q(area.aree.common2 / "dieci.txt")), 10);
    // A missing file gives -1, which keeps it distinct from an existing empty file, whose size is
    // 0.
    EXPECT_EQ(Dimensione_file(AreaDiLavoro::q(area.aree.common2 / "manca.txt")), -1);
}
