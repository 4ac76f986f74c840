// The article import over a sheet in memory: the composite codes of other
// suppliers' articles, the conversion limits, the companion tables, the
// catalogue, the backups and a kill at any write.

#include "lib/area_fixture.h"
#include "lib/documenti/registrazione.h"
#include "lib/scambio/import_articoli.h"
#include "lib/tabelle_prova.h"
#include "platform/table/table.h"
#include "platform/ui/scripted_services.h"
#include "platform/xlsx/sheet_reader.h"
#include "platform/xlsx/workbook.h"
#include "tests/platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Opens the article tables together and keeps them open for as long as the object lives. Tests
// that need the files closed, or opened in another way, put it in an inner block.
struct Tavole
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")},
        artnote{QStringLiteral("ARTNOTE")}, artcata{QStringLiteral("ARTCATA")}, tabm1{QStringLiteral("TABM1")};
    Tavole()
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        // EXPECT is used because googletest's ASSERT macros return from the function, which a
        // constructor does not allow. A failed open is therefore reported, but the test goes on.
        EXPECT_TRUE(Apri_archivi(false, {&articoli, &listini, &artnote, &artcata, &tabm1}, {}, catalogo, true));
    }
    // Hands out bare pointers to the members, so the result must not outlive this object.
    Tabelle_importazione tabelle() { return {&articoli, &listini, &artnote, &artcata}; }
    std::vector<Campo_importazione> righe(int tipo)
    {
        return Righe_importazione(Interruttori_importazione(tipo), &articoli, &listini, &artnote, &artcata, tabm1);
    }
};

// Cells are separated by semicolons, which leaves the comma free as decimal sign: "99,5" is one
// cell.
xlsx::SheetBlock foglio(const QString &csv)
{
    xlsx::SheetBlock b;
    xlsx::parseCsv(csv, b);
    return b;
}

// Maps field nome of kind quale to the column letters.
void mappa(std::vector<Campo_importazione> &righe, const QString &nome, int quale, const QString &lettere,
           const xlsx::SheetBlock &b, int riga)
{
    // The name alone is not enough, since CODICE, DESC and PREZZO_1 are mapped as kind 1 for
    // articles and as kind 2 for the catalogue. The loop takes a reference, so the caller's list
    // is changed. ASSERT and FAIL leave only this helper: the test itself continues with the field
    // unmapped.
    for (Campo_importazione &c : righe)
        if (c.nome == nome && c.quale == quale) {
            ASSERT_TRUE(Imposta_colonna(c, lettere, b, riga).isEmpty());
            return;
        }
    FAIL() << "no row " << nome.toStdString();
}

// The tables are not members, because the backup, rebuild and kill tests must fill them, close
// them and open them again within one test.
class ImportArticoli : public ::testing::Test
{
protected:
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
};

TEST_F(ImportArticoli, KindsSwitchesAndTheMappingList)
{
    // The flags read: update articles, add articles, update catalogue, add catalogue. Kind 4 is
    // the mixed one: it updates articles without adding any, while the catalogue gets both updates
    // and new items.
    const struct
    {
        int tipo;
        bool a, na, c, nc;
    } casi[] = {{0, true, true, false, false},  {1, false, false, true, true}, {2, true, false, false, false},
                {3, false, false, true, false}, {4, true, false, true, true},  {5, true, false, true, false}};
    for (const auto &c : casi) {
        const Tipo_importazione t = Interruttori_importazione(c.tipo);
        EXPECT_EQ(t.articoli, c.a) << c.tipo;
        EXPECT_EQ(t.nuovi_articoli, c.na) << c.tipo;
        EXPECT_EQ(t.catalogo, c.c) << c.tipo;
        EXPECT_EQ(t.nuovi_catalogo, c.nc) << c.tipo;
    }
    Tavole t;
    // Kind 4 touches both tables, so its list has the two headings and a catalogue section to look
    // into.
    const std::vector<Campo_importazione> r = t.righe(4);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.front().campo_articolo, QStringLiteral(" - ARTICOLI"));
    EXPECT_EQ(r.front().quale, Campo_importazione::Titolo);
    EXPECT_EQ(r[1].nome, QStringLiteral("CODICE"));
    int codici_catalogo = 0, date = 0;
    bool titolo_catalogo = false;
    for (const Campo_importazione &c : r) {
        titolo_catalogo = titolo_catalogo || c.campo_articolo == u" - ARTICOLI CATALOGO";
        // The bool is added as 0 or 1, so the sum counts the catalogue rows named CODICE or DESC.
        codici_catalogo += c.quale == Campo_importazione::Catalogo && (c.nome == u"CODICE" || c.nome == u"DESC");
        date += c.tipo == 'D' || c.tipo == 'L';
    }
    EXPECT_TRUE(titolo_catalogo);
    EXPECT_EQ(codici_catalogo, 0) << "the catalogue takes the article's code and description";
    EXPECT_EQ(date, 0);
    EXPECT_EQ(r.back().quale, Campo_importazione::Catalogo);

    // Columns typed: letters only, within the used columns.
    const xlsx::SheetBlock b = foglio(QStringLiteral("X1;VITE;;;;;;;;;;;;;;;;;;;;;;;;Z\n"));
    // The Z is the 26th cell, which makes column Z the last one allowed; AB would be column 28 and
    // is refused below.
    ASSERT_EQ(b.cols, 26);
    Campo_importazione c = r[1];
    EXPECT_EQ(Imposta_colonna(c, QStringLiteral("A1"), b, 1),
              QStringLiteral("ATTENZIONE ! E' possibile selezionare solo le lettere."));
    EXPECT_EQ(Imposta_colonna(c, QStringLiteral("ab"), b, 1),
              QStringLiteral("Colonna AB maggiore del consentito ( Z )"));
    // Blanks are trimmed and the letter is put in upper case before it is checked. The sample text
    // comes from the row passed in, here row 1, column 2.
    EXPECT_TRUE(Imposta_colonna(c, QStringLiteral(" b "), b, 1).isEmpty());
    EXPECT_EQ(c.colonna, QStringLiteral("B"));
    EXPECT_EQ(c.numero_colonna, 2);
    EXPECT_EQ(c.esempio, QStringLiteral("VITE"));
    // A heading row stands for no field, so even a valid column must be refused with a message.
    Campo_importazione titolo = r.front();
    EXPECT_FALSE(Imposta_colonna(titolo, QStringLiteral("A"), b, 1).isEmpty());
}

TEST_F(ImportArticoli, OtherSuppliersCodesLimitsAndCompanions)
{
    Tavole t;
    // The run below imports for supplier AB. X1 belongs to CD, so AB's X1 needs a code of its own;
    // Y1 is already AB's and is updated in place.
    aggiungi(t.articoli, {{"CODICE", "X1"}, {"DESC", "DI CD"}, {"ZFORN", "CD"}});
    aggiungi(t.articoli, {{"CODICE", "Y1"}, {"DESC", "VECCHIA"}, {"ZFORN", "AB"}, {"SCONTO_1", 7.0}});
    const xlsx::SheetBlock b = foglio(QStringLiteral("codice;descrizione;sconto;listino8;nota\n"
                                                     "x1;bullone|inox;99,5;0;\n"
                                                     "Y1;vite m6;1234,5;12,5;da ordinare\n"
                                                     "Z1;dado;99;0;\n"
                                                     "ABCDEFGHIJKLMNOPQRSTU;troppo lungo;1;1;\n"
                                                     "W1;;1;1;\n"));
    std::vector<Campo_importazione> r = t.righe(0);
    mappa(r, QStringLiteral("CODICE"), 1, QStringLiteral("A"), b, 2);
    mappa(r, QStringLiteral("DESC"), 1, QStringLiteral("B"), b, 2);
    mappa(r, QStringLiteral("SCONTO_1"), 1, QStringLiteral("C"), b, 2);
    // Kinds 12 and 13 send the value to a companion table: PREZZO_8 ends in LISTINI and NOTE_A in
    // ARTNOTE, each under the article's code.
    mappa(r, QStringLiteral("PREZZO_8"), 12, QStringLiteral("D"), b, 2);
    mappa(r, QStringLiteral("NOTE_A"), 13, QStringLiteral("E"), b, 2);
    ASSERT_TRUE(Controlla_mappatura(r, 0).isEmpty());
    Dati_importazione d{.tipo = 0, .sigla = QStringLiteral("AB"), .unita_misura = QStringLiteral("PZ"), .riga = 2};
    Esito_importazione e;
    ASSERT_TRUE(Importa_articoli(t.tabelle(), d, b, r, e)) << e.errore.toStdString();
    EXPECT_EQ(e.articoli_nuovi, 2) << "X1 AB and Z1; the 21-character code and W1 skipped";
    EXPECT_EQ(e.articoli_aggiornati, 1);
    // The two skipped rows are not counted here. As the later run without initials shows, this
    // figure is for codes that exist but belong to a supplier other than the one given.
    EXPECT_EQ(e.escluse, 0);
    EXPECT_EQ(Messaggio_importazione(0, e),
              QStringLiteral("ATTENZIONE !\n\nIMPORTAZIONE TERMINATA.\n\nARTICOLI\n\nNuovi : 2\nAggiornati : 1\n\n"
                             "RIGHE ESCLUSE DALL'IMPORTAZIONE : 0"));

    t.articoli.SetOrder(1);
    // The new key is the sheet's code, a blank and the supplier's initials. The plain code is kept
    // in COD_ART_FO, and the second run must find this record again through the same key.
    ASSERT_TRUE(t.articoli.Seek(QStringLiteral("X1 AB")));
    EXPECT_EQ(t.articoli.GetTrimString("COD_ART_FO"), QStringLiteral("X1"));
    EXPECT_EQ(t.articoli.GetTrimString("DESC"), QStringLiteral("BULLONE")) << "the text before |";
    EXPECT_EQ(t.articoli.GetTrimString("ZFORN"), QStringLiteral("AB"));
    EXPECT_EQ(t.articoli.GetTrimString("UNITA_MISU"), QStringLiteral("PZ"));
    EXPECT_DOUBLE_EQ(t.articoli.GetDouble("SCONTO_1"), 0) << "99.5 is above 10^(5-2-1)-1 = 99";
    ASSERT_TRUE(t.articoli.Seek(QStringLiteral("Y1")));
    EXPECT_EQ(t.articoli.GetTrimString("DESC"), QStringLiteral("VITE M6"));
    // A value beyond the limit is not written at all. On the new X1 AB that leaves 0, on the
    // existing Y1 it leaves the 7 stored before; Z1 shows that 99 itself still passes.
    EXPECT_DOUBLE_EQ(t.articoli.GetDouble("SCONTO_1"), 7) << "1234.5 out of range: left as it was";
    EXPECT_TRUE(t.articoli.GetTrimString("UNITA_MISU").isEmpty()) << "defaults only on new articles";
    ASSERT_TRUE(t.articoli.Seek(QStringLiteral("Z1")));
    EXPECT_DOUBLE_EQ(t.articoli.GetDouble("SCONTO_1"), 99);
    ASSERT_TRUE(t.articoli.Seek(QStringLiteral("X1")));
    EXPECT_EQ(t.articoli.GetTrimString("DESC"), QStringLiteral("DI CD")) << "the other supplier's article stays";
    // A zero list makes no LISTINI record; 12.5 makes one; the note likewise.
    EXPECT_EQ(Record_vivi(t.listini), 1);
    t.listini.SetOrder(1);
    ASSERT_TRUE(t.listini.Seek(QStringLiteral("Y1")));
    EXPECT_DOUBLE_EQ(t.listini.GetDouble("PREZZO_8"), 12.5);
    EXPECT_EQ(Record_vivi(t.artnote), 1);
    t.artnote.SetOrder(1);
    ASSERT_TRUE(t.artnote.Seek(QStringLiteral("Y1")));
    EXPECT_EQ(t.artnote.GetTrimString("NOTE_A"), QStringLiteral("da ordinare")) << "texts keep their case";

    // A second run updates X1 AB; without initials X1 is excluded.
    ASSERT_TRUE(Importa_articoli(t.tabelle(), d, b, r, e));
    // The result object still held 2 new articles from the first run. The 0 shows that a run
    // starts its counts afresh instead of adding to them.
    EXPECT_EQ(e.articoli_nuovi, 0);
    EXPECT_EQ(e.articoli_aggiornati, 3);
    d.sigla.clear();
    ASSERT_TRUE(Importa_articoli(t.tabelle(), d, b, r, e));
    EXPECT_EQ(e.escluse, 3) << "X1 of CD, Y1 and Z1 of AB";
    EXPECT_EQ(e.articoli_aggiornati, 0);
    EXPECT_EQ(e.articoli_nuovi, 0);
    // A start row past the sheet imports nothing.
    d.riga = 9;
    // The sheet has six rows, so row 9 is past its end. The call still returns true: having
    // nothing to import is told by the message and is not an error.
    ASSERT_TRUE(Importa_articoli(t.tabelle(), d, b, r, e));
    EXPECT_EQ(Messaggio_importazione(0, e),
              QStringLiteral("ATTENZIONE !\n\nNessun Codice Articolo Importato o Aggiornato."));
}

// Held exclusive when nobody else has the tables open, under their locks
// when another open reads them: the same records either way, the article
// and its price list of an updated row each changed once.
TEST_F(ImportArticoli, TheSameRowsWithTheTablesHeldExclusiveOrOpenElsewhere)
{
    for (const bool altrove : {false, true}) {
        Tavole t;
        // Both rounds work in the same area, so the second one finds the records of the first.
        // Deleted records still count in RecCount, hence the IsDeleted check before each Delete.
        for (Tabella *x : {&t.articoli, &t.listini})
            for (uint32_t r = 1; r <= x->RecCount(); ++r) {
                x->Go(r);
                if (!x->IsDeleted()) {
                    x->Delete();
                    x->Commit();
                }
            }
        aggiungi(t.articoli, {{"CODICE", "A1"}, {"DESC", "VECCHIA"}});
        aggiungi(t.listini, {{"CODICE", "A1"}, {"PREZZO_8", 3.0}});
        // Declared outside the if so that it stays open during the import. While it holds
        // ARTICOLI, the import cannot have that table to itself and has to work under locks.
        Tabella lettore(QStringLiteral("ARTICOLI"));
        if (altrove) {
            Tabella catalogo(QStringLiteral("TABM2"));
            ASSERT_TRUE(Apri_archivi(false, {&lettore}, {}, catalogo, true));
        }
        const xlsx::SheetBlock b = foglio(QStringLiteral("A1;nuova;5\nA2;due;6\nA3;tre;0\n"));
        std::vector<Campo_importazione> r = t.righe(0);
        mappa(r, QStringLiteral("CODICE"), 1, QStringLiteral("A"), b, 1);
        mappa(r, QStringLiteral("DESC"), 1, QStringLiteral("B"), b, 1);
        mappa(r, QStringLiteral("PREZZO_8"), 12, QStringLiteral("C"), b, 1);
        Esito_importazione e;
        ASSERT_TRUE(Importa_articoli(t.tabelle(), {.tipo = 0, .riga = 1}, b, r, e)) << e.errore.toStdString();
        EXPECT_EQ(e.articoli_nuovi, 2) << altrove;
        EXPECT_EQ(e.articoli_aggiornati, 1) << altrove;
        // If the tables were left exclusive, no other open could reach them after an import.
        EXPECT_FALSE(t.articoli.Exclusive()) << "shared again after the run";
        EXPECT_EQ(Record_vivi(t.articoli), 3) << altrove;
        EXPECT_EQ(Record_vivi(t.listini), 2) << "A3's zero list makes no record";
        t.articoli.SetOrder(1);
        t.listini.SetOrder(1);
        // A1 is the updated row, its price going from 3 to 5, and A2 is a new one. Both paths must
        // write the article and its price list.
        for (const auto &[codice, desc, listino] : {std::tuple{"A1", "NUOVA", 5.0}, std::tuple{"A2", "DUE", 6.0}}) {
            ASSERT_TRUE(t.articoli.Seek(QString::fromLatin1(codice))) << codice;
            EXPECT_EQ(t.articoli.GetTrimString("DESC"), QString::fromLatin1(desc)) << codice;
            ASSERT_TRUE(t.listini.Seek(QString::fromLatin1(codice))) << codice;
            EXPECT_DOUBLE_EQ(t.listini.GetDouble("PREZZO_8"), listino) << codice;
        }
        if (altrove) {
            // The other open searches by index, so it must see both the new record and its key
            // without being opened again.
            lettore.SetOrder(1);
            ASSERT_TRUE(lettore.Seek(QStringLiteral("A3")));
            EXPECT_EQ(lettore.GetTrimString("DESC"), u"TRE");
        }
    }
}

// An Excel 97 file (.xls) read by its extension: a code typed as a number
// comes in as its digits, the prices as numbers.
TEST_F(ImportArticoli, AnXlsFileIsImportedLikeAnyOtherSheet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listino.xls"));
    {
        xlsx::Workbook wb;
        xlsx::Sheet &sh = wb.addSheet(QStringLiteral("Foglio1"));
        sh.setRow(1, 1, {QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("prezzo")});
        sh.setRow(2, 1, {QStringLiteral("A7"), QStringLiteral("bullone"), 2.5});
        // The code is a numeric cell. It has to become the text "1001", without decimals, or the
        // Seek on that code further down fails.
        sh.setRow(3, 1, {1001, QStringLiteral("rondella"), 0.75});
        QString err;
        ASSERT_TRUE(wb.saveXls(file, &err)) << err.toStdString();
    }
    xlsx::SheetBlock b;
    QString err;
    ASSERT_TRUE(xlsx::readSheet(file, b, &err)) << err.toStdString();
    Tavole t;
    std::vector<Campo_importazione> r = t.righe(0);
    mappa(r, QStringLiteral("CODICE"), 1, QStringLiteral("A"), b, 2);
    mappa(r, QStringLiteral("DESC"), 1, QStringLiteral("B"), b, 2);
    // PREZZO_1 is of kind 1 and is stored in the article record itself, unlike PREZZO_8, which
    // goes to LISTINI.
    mappa(r, QStringLiteral("PREZZO_1"), 1, QStringLiteral("C"), b, 2);
    Dati_importazione d{.tipo = 0, .unita_misura = QStringLiteral("PZ"), .riga = 2};
    Esito_importazione e;
    ASSERT_TRUE(Importa_articoli(t.tabelle(), d, b, r, e)) << e.errore.toStdString();
    EXPECT_EQ(e.articoli_nuovi, 2);
    t.articoli.SetOrder(1);
    ASSERT_TRUE(t.articoli.Seek(QStringLiteral("A7")));
    EXPECT_EQ(t.articoli.GetTrimString("DESC"), QStringLiteral("BULLONE"));
    EXPECT_DOUBLE_EQ(t.articoli.GetDouble("PREZZO_1"), 2.5);
    ASSERT_TRUE(t.articoli.Seek(QStringLiteral("1001")));
    EXPECT_EQ(t.articoli.GetTrimString("DESC"), QStringLiteral("RONDELLA"));
    EXPECT_DOUBLE_EQ(t.articoli.GetDouble("PREZZO_1"), 0.75);
}

TEST_F(ImportArticoli, CatalogueItemsBySupplierAndUpdateOnlyKinds)
{
    Tavole t;
    // In the catalogue an item is known by supplier and code together. AB's C1 can stand beside
    // the C1 of ZZ under its plain code, where an article would need a composite one.
    aggiungi(t.artcata, {{"CODICE", "C1"}, {"ZFORN", "ZZ"}, {"DESC", "DI ZZ"}});
    const xlsx::SheetBlock b = foglio(QStringLiteral("C1;cavo;10,5\nC2;spina;2\n"));
    std::vector<Campo_importazione> r = t.righe(1);
    mappa(r, QStringLiteral("CODICE"), 2, QStringLiteral("A"), b, 1);
    mappa(r, QStringLiteral("DESC"), 2, QStringLiteral("B"), b, 1);
    mappa(r, QStringLiteral("PREZZO_1"), 2, QStringLiteral("C"), b, 1);
    Dati_importazione d{
        .tipo = 1, .sigla = QStringLiteral("AB"), .mmcc = 401, .ssss = 2, .aliquota = QStringLiteral("22"), .riga = 1};
    Esito_importazione e;
    ASSERT_TRUE(Importa_articoli(t.tabelle(), d, b, r, e)) << e.errore.toStdString();
    EXPECT_EQ(e.catalogo_nuovi, 2) << "C1 of ZZ is another supplier's item";
    // The three are C1 of ZZ, C1 of AB and C2 of AB.
    EXPECT_EQ(Record_vivi(t.artcata), 3);
    t.artcata.SetOrder(4);
    // The key of order 4 begins with the initials filled to five characters, so "AB" takes three
    // blanks before the code.
    ASSERT_TRUE(t.artcata.Seek(QStringLiteral("AB   C1")));
    EXPECT_EQ(t.artcata.GetTrimString("DESC"), QStringLiteral("CAVO"));
    EXPECT_DOUBLE_EQ(t.artcata.GetDouble("PREZZO_1"), 10.5);
    EXPECT_EQ(t.artcata.GetInteger("MMCC_FORAB"), 401);
    EXPECT_EQ(t.artcata.GetTrimString("ALIQUOTA"), QStringLiteral("22"));
    // Update only: C2 changes, nothing new.
    const xlsx::SheetBlock b2 = foglio(QStringLiteral("C2;spina nuova;3\nC9;altro;1\n"));
    // Only the kind changes; supplier, start row and mapping stay as they were. C2 is found and
    // updated, while C9 is unknown and kind 3 may not add it.
    d.tipo = 3;
    ASSERT_TRUE(Importa_articoli(t.tabelle(), d, b2, r, e));
    EXPECT_EQ(e.catalogo_aggiornati, 1);
    EXPECT_EQ(e.catalogo_nuovi, 0);
    EXPECT_EQ(Record_vivi(t.artcata), 3);
    // An empty list has no code column, so the check must refuse it. Both texts are cut to 60
    // characters, so the rest of the message is not checked here.
    EXPECT_EQ(Controlla_mappatura({}, 0).left(60),
              QStringLiteral("ATTENZIONE !\n\nIl Codice Articolo non è stato associato ad alcuna colonna").left(60));
}

// The question before the run and the closing message, per kind: the
// catalogue's part, the "Nuovi" lines only where new records are allowed,
// an abandoned run.
TEST(MessaggiImportArticoli, QuestionAndResultPerKind)
{
    const QString testa = QStringLiteral("ATTENZIONE !\n\nIMPORTAZIONE ARTICOLI. ( TIPO AGGIORNAMENTO )\n\n");
    // The 9 is derived: with a last row of 10 and a start row of 2, 10 - 2 + 1 rows are left to
    // import.
    const QString coda = QStringLiteral("\n\nRighe presenti nel foglio Excel selezionato : 9\n\nRiga di partenza "
                                        "del primo codice articolo : 2\n\nConfermi l'Importazione dei dati ?");
    const QString nuovi = QStringLiteral("Verranno importati nuovi Codici ed aggiornati i Codici\ngià presenti in "
                                         "tabella ");
    const QString art = QStringLiteral("Verranno aggiornati i Codici già presenti in tabella ARTICOLI.");
    const QString cat = QStringLiteral("Verranno aggiornati i Codici già presenti in tabella CATALOGO.");
    // The order of the two parts depends on the kind: kind 4 tells the catalogue first and the
    // articles after it, kind 5 the other way round.
    const std::pair<int, QString> domande[] = {{0, nuovi + QStringLiteral("ARTICOLI.")},
                                               {1, nuovi + QStringLiteral("CATALOGO.")},
                                               {2, art},
                                               {3, cat},
                                               {4, nuovi + QStringLiteral("CATALOGO.\n\n") + art},
                                               {5, art + QStringLiteral("\n\n") + cat}};
    for (const auto &[tipo, righe] : domande)
        EXPECT_EQ(Domanda_importazione(tipo, 10, 2), testa + righe + coda) << tipo;

    // The run was abandoned after some records were written, so the heading says partial. Kind 4
    // adds no articles, so their part has no "Nuovi" line, while the catalogue shows its
    // "Aggiornati" line even at 0.
    Esito_importazione e{.articoli_aggiornati = 2, .catalogo_nuovi = 1, .escluse = 1, .abbandonato = true};
    EXPECT_EQ(Messaggio_importazione(4, e),
              QStringLiteral("ATTENZIONE !\n\nIMPORTAZIONE PARZIALMENTE EFFETTUATA.\n\nARTICOLI\n\nAggiornati : 2"
                             "\n\nARTICOLI DA CATALOGO\n\nNuovi : 1\nAggiornati : 0\n\n"
                             "RIGHE ESCLUSE DALL'IMPORTAZIONE : 1"));
    // The assignment replaces the whole struct: fields not named here return to their defaults, so
    // nothing of the abandoned run above is carried over.
    e = {.catalogo_aggiornati = 1};
    EXPECT_EQ(Messaggio_importazione(5, e),
              QStringLiteral("ATTENZIONE !\n\nIMPORTAZIONE TERMINATA.\n\nARTICOLI\n\nAggiornati : 0\n\n"
                             "ARTICOLI DA CATALOGO\n\nAggiornati : 1\n\nRIGHE ESCLUSE DALL'IMPORTAZIONE : 0"));
    // With no record added or updated, this text wins over both the abandoned heading and the four
    // excluded rows.
    e = {.escluse = 4, .abbandonato = true};
    EXPECT_EQ(Messaggio_importazione(0, e),
              QStringLiteral("ATTENZIONE !\n\nNessun Codice Articolo Importato o Aggiornato."));
}

TEST_F(ImportArticoli, BackupsTakeTheNextFreeNumber)
{
    {
        // The inner block closes the tables before the copies are made; the note gives ARTNOTE a
        // record to copy.
        Tavole t;
        aggiungi(t.artnote, {{"CODICE", "A1"}});
    }
    const QString cartella = Sessione_corrente().Area_comune_2;
    QStringList messaggi;
    // ARTICOLI and ARTNOTE share the prefix ART, so one run uses two .DBF numbers and the second
    // run goes on to __ART3 and __ART4. The .DBT files are numbered on their own: two runs reach
    // only __ART2.DBT.
    ASSERT_TRUE(Copie_salvataggio_articoli(cartella, messaggi)) << messaggi.join('|').toStdString();
    ASSERT_TRUE(Copie_salvataggio_articoli(cartella, messaggi)) << messaggi.join('|').toStdString();
    for (const char *f : {"__ART1.DBF", "__LIS1.DBF", "__ART2.DBF", "__ART1.DBT", "__ART3.DBF", "__LIS2.DBF",
                          "__ART4.DBF", "__ART2.DBT"})
        EXPECT_TRUE(QFile::exists(QDir(cartella).filePath(QString::fromLatin1(f)))) << f;
}

// A copy that cannot be made: the status while it is given up, its
// message, nothing left under its name; the other files are still copied.
TEST_F(ImportArticoli, AFailedBackupIsGivenUpAndTheOthersAreMade)
{
    {
        Tavole t;
        aggiungi(t.artnote, {{"CODICE", "A1"}});
    }
    const QDir cartella(Sessione_corrente().Area_comune_2);
    // A folder where the copy would be written aside.
    ASSERT_TRUE(QDir().mkpath(cartella.filePath(QStringLiteral("__ART1.DBF.tmp/x"))));
    QStringList messaggi, stati;
    EXPECT_FALSE(Copie_salvataggio_articoli(cartella.path(), messaggi, [&](const QString &s) { stati << s; }));
    // One blocked name stops two tables. ARTICOLI fails on __ART1.DBF, that number therefore stays
    // free, and ARTNOTE tries the same name and meets the same folder.
    EXPECT_EQ(messaggi, (QStringList{QStringLiteral("ATTENZIONE ! Copia del file ARTICOLI.DBF non riuscita"),
                                     QStringLiteral("ATTENZIONE ! Copia del file ARTNOTE.DBF non riuscita")}));
    EXPECT_EQ(stati, (QStringList{QStringLiteral(" Annullamento copia in corso ..."),
                                  QStringLiteral(" Annullamento copia in corso ...")}));
    EXPECT_FALSE(QFile::exists(cartella.filePath(QStringLiteral("__ART1.DBF"))));
    EXPECT_TRUE(QFile::exists(cartella.filePath(QStringLiteral("__LIS1.DBF"))));
    // The memo file is copied apart from its table: it is made even though the .DBF of ARTNOTE
    // failed.
    EXPECT_TRUE(QFile::exists(cartella.filePath(QStringLiteral("__ART1.DBT"))));
}

// A table that cannot be rebuilt (open shared): before the import the
// first failure stops the rebuilds; after it each table is still rebuilt
// (the notes packed) and the failure told in the after-import words.
TEST_F(ImportArticoli, AFailedRebuildStopsBeforeTheImportAndNotAfterIt)
{
    {
        // One of the two notes is marked deleted but stays in the file. Only packing removes it,
        // which is how the last check of this test can tell that ARTNOTE was rebuilt.
        Tavole t;
        aggiungi(t.artnote, {{"CODICE", "A1"}});
        aggiungi(t.artnote, {{"CODICE", "A2"}});
        t.artnote.Delete();
        t.artnote.Commit();
    }
    Tabella articoli(QStringLiteral("ARTICOLI")), listini(QStringLiteral("LISTINI")),
        artnote(QStringLiteral("ARTNOTE")), catalogo(QStringLiteral("TABM2"));
    // ARTICOLI and ARTNOTE are opened exclusive and can be rebuilt. LISTINI, opened shared on the
    // next line, is the one that must fail, and it stands between them in the rebuild order.
    ASSERT_TRUE(Apri_archivi(true, {&articoli, &artnote}, {}, catalogo, true));
    ASSERT_TRUE(Apri_archivi(false, {&listini}, {}, catalogo, true));
    // The catalogue pointer is null, and neither list of statuses below has an entry for that
    // table.
    const Tabelle_importazione t{&articoli, &listini, &artnote, nullptr};
    const QString listini_prima = QStringLiteral(
        "ATTENZIONE !\n\nImpossibile effettuare il reindex degli Articoli Listini.\n\nN.B.\nE' OBBLIGATORIO "
        "CONTATTARE L'ASSISTENZA, PRIMA DI POTER\nUTILIZZARE LA QUADRA, PER UFFETTUARE LA RIGENERAZIONE\nDEGLI "
        "INDICI MANUALMENTE.\n\nFine Lavoro.");
    QStringList errori, stati;
    const auto stato = [&](const QString &s) { stati << s; };
    EXPECT_FALSE(Reindex_importazione(t, false, errori, stato));
    EXPECT_EQ(errori, QStringList{listini_prima});
    // The notes are missing from the list: the run ended at the price lists, so ARTNOTE is not
    // packed yet.
    EXPECT_EQ(stati, (QStringList{QStringLiteral(" Reindex Articoli"), QStringLiteral(" Reindex Articoli Listini")}));
    stati.clear();
    EXPECT_FALSE(Reindex_importazione(t, true, errori, stato));
    // errori still held the message of the first call, and one entry is expected again: the list
    // is replaced, not added to. The wording after the import differs only in the full stop after
    // "Listini".
    EXPECT_EQ(errori,
              QStringList{QString(listini_prima).replace(QStringLiteral("Listini."), QStringLiteral("Listini"))});
    EXPECT_EQ(stati, (QStringList{QStringLiteral(" Reindex Articoli"), QStringLiteral(" Reindex Articoli Listini"),
                                  QStringLiteral(" Reindex Articoli Note")}));
    EXPECT_EQ(artnote.RecCount(), 1u);
}

TEST_F(ImportArticoli, AnImportKilledAtAnyWriteLeavesAllOrNothing)
{
    {
        // The block closes the tables before the first fork, so the child does not inherit them
        // open; child and parent each open their own.
        Tavole t;
        aggiungi(t.articoli, {{"CODICE", "A1"}, {"DESC", "VECCHIA"}});
    }
    const xlsx::SheetBlock b = foglio(QStringLiteral("A1;nuova;5\nA2;due;6\nA3;tre;7\n"));
    int uccisioni = 0;
    bool completa = false;
    // Each round kills the import one write later, until k is beyond its last write and it
    // finishes. The bound of 2000 only keeps the loop from running on if that never happens. The
    // data is not reset between rounds.
    for (long k = 1; k < 2000 && !completa; ++k) {
        const pid_t figlio = ::fork();
        // The child does its work in an inner block, so its tables are closed first, and then ends
        // through _exit. It never returns into googletest, which would run the remaining tests a
        // second time.
        if (figlio == 0) {
            ui::ScriptedServices s;
            bool ok = false;
            {
                Tavole t;
                std::vector<Campo_importazione> r = t.righe(0);
                for (Campo_importazione &c : r) {
                    const QString l = c.nome == u"CODICE"     ? QStringLiteral("A")
                                      : c.nome == u"DESC"     ? QStringLiteral("B")
                                      : c.nome == u"PREZZO_8" ? QStringLiteral("C")
                                                              : QString();
                    if (!l.isEmpty())
                        Imposta_colonna(c, l, b, 1);
                }
                Esito_importazione e;
                // Armed only after the tables are open and the columns mapped, so k counts writes
                // of the import alone. The call with -1 disarms it before the tables are closed.
                crashsim::killAtWrite(k);
                ok = Importa_articoli(t.tabelle(), {.tipo = 0, .riga = 1}, b, r, e);
                crashsim::killAtWrite(-1);
            }
            ::_exit(ok ? 0 : 5);
        }
        int st = 0;
        ::waitpid(figlio, &st, 0);
        // A child that did not exit by itself was killed by the simulated crash. An import that
        // merely returned false exits with 5 and fails the check in the other branch.
        if (!WIFEXITED(st)) {
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            // Recovery runs before the parent opens the tables, so the checks below look at the
            // repaired state, as the next start of the program would.
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        } else {
            ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
            completa = true;
        }
        Tavole t;
        t.articoli.SetOrder(1);
        ASSERT_TRUE(t.articoli.Seek(QStringLiteral("A1")));
        // A1's description tells which side of the import the files are on. New means three
        // articles and three price lists, old means one article and none; any other mix is a
        // half-done import. Once a late kill leaves everything in place, later rounds update the
        // same records and the counts stay 3 and 3.
        const bool nuovo = t.articoli.GetTrimString("DESC") == u"NUOVA";
        EXPECT_EQ(Record_vivi(t.articoli), nuovo ? 3 : 1) << "at write " << k;
        EXPECT_EQ(Record_vivi(t.listini), nuovo ? 3 : 0) << "at write " << k;
        if (completa) {
            EXPECT_TRUE(nuovo);
        }
        // The rounds share their files, so after one broken state the later rounds would only
        // repeat the failure.
        if (HasFailure())
            break;
    }
    EXPECT_TRUE(completa);
    // Without this check, a hook that never fired would let the first round complete and the test
    // pass without a single crash.
    EXPECT_GT(uccisioni, 10);
}

} // namespace
