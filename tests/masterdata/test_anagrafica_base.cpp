// The master-data skeleton through its two model members: carriers
// (record-number codes, tombstones) and product groups (typed codes, the
// delete mark), and a record held by another workstation.

#include "anagrafiche_fixture.h"

#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/liste.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "masterdata/codici/u_gesgru.h"
#include "masterdata/codici/u_gesvet.h"
#include "platform/ui/form_keys.h"

#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the carriers' and product groups' windows on real table files in a fresh work area. A
// test opens a window through its program-wide pointer, writes in the edits by object name and
// calls the button handlers directly; it then checks the stored records through a Table of its own
// on the same file. Questions are answered from servizi.prompts.answers, so an answer has to be
// queued before the call that asks. The lists and the lock-wait window are replaced through
// Ganci_lib(), which lets a test play the user's choice. Carriers take their record number as
// code, groups a typed one.
class Scheda : public AnagraficheFixture
{
protected:
    // The windows close before the base class resets the work area their tables live in, and its
    // pump() then handles the events left by the closing. A pointer is null when the test never
    // opened that window. The casts give the two form classes one common type for the list.
    void TearDown() override
    {
        for (QWidget *w : {static_cast<QWidget *>(FM_GESVET), static_cast<QWidget *>(FM_GESGRU)})
            if (w)
                w->close();
        AnagraficheFixture::TearDown();
    }
    TFM_GESVET *vettori()
    {
        ui::openForm(FM_GESVET);
        showActive(FM_GESVET);
        return FM_GESVET;
    }
    TFM_GESGRU *gruppi()
    {
        ui::openForm(FM_GESGRU);
        showActive(FM_GESGRU);
        return FM_GESGRU;
    }
    // Needs the carriers' window already open in new entry. The code is left alone because the
    // program assigns it; an omitted town writes an empty text, so nothing stays from the carrier
    // before. A failed ASSERT ends this helper and marks the test failed, but the calling test
    // runs on.
    void nuovo_vettore(const QString &nome, const QString &citta = {})
    {
        scrivi(FM_GESVET, "ED_NOMINATIVO", nome);
        scrivi(FM_GESVET, "ED_LOCALITA", citta);
        ASSERT_TRUE(FM_GESVET->TB_CONFClick()) << ultimo().toStdString();
    }
    // The status bar shows either one simple text or its panels, so the text is taken from
    // whichever is in use; the first panel holds the state of the entry.
    QString stato(TFM_ANAGRAFICA *f) const
    {
        return f->SB_INFO->simple() ? f->SB_INFO->simpleText() : f->SB_INFO->panelText(0);
    }
};

TEST_F(Scheda, RecordNumberCodesBrowseWrapAndNeverReuseATombstone)
{
    TFM_GESVET *f = vettori();
    EXPECT_EQ(stato(f), QStringLiteral(" Inserimento"));
    nuovo_vettore(QStringLiteral("Trasporti Rossi"), QStringLiteral("Forlì"));
    nuovo_vettore(QStringLiteral("Bartolini"));
    nuovo_vettore(QStringLiteral("Zeta Express"));

    // A second handle on the carriers' file, kept open through the whole test. Go() is repeated
    // after each change made by the window, before the fields are read again.
    Table t;
    t.Open(anno("VETTORI.DBF"));
    ASSERT_EQ(t.RecCount(), 3u);
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("NOMINATIVO"), QStringLiteral("Bartolini"));
    EXPECT_EQ(t.GetLong("CODICE"), 2);

    // In new entry the buttons go to the first / last record by name, and
    // both directions wrap.
    const struct
    {
        // By name the records stand Bartolini 2, Trasporti Rossi 1, Zeta Express 3. Forward from
        // new entry gives 2, 1, 3 and wraps to 2; backward from there wraps to 3 and then gives 1.
        // The last step matters: it leaves carrier 1 shown, which is the one deleted below.
        bool avanti;
        const char *codice;
    } passi[] = {{true, "2"}, {true, "1"}, {true, "3"}, {true, "2"}, {false, "3"}, {false, "1"}};
    for (const auto &p : passi) {
        p.avanti ? f->TB_NEXTClick() : f->TB_PREVClick();
        EXPECT_EQ(testo(f, "AE_CODICE"), QString::fromLatin1(p.codice));
        EXPECT_EQ(stato(f), QStringLiteral(" Modifica"));
    }
    EXPECT_EQ(testo(f, "ED_LOCALITA"), QStringLiteral("Forlì"));

    // Deleting carrier 1 leaves a tombstone with its code; the next carrier
    // takes a new number.
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("Eliminazione vettore. Confermi ?"));
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("NOMINATIVO"), QStringLiteral("."));
    EXPECT_EQ(t.GetLong("CODICE"), 1);
    EXPECT_TRUE(t.GetTrimString("LOCALITA").isEmpty());
    // The tombstone is an ordinary record with the name "." and no delete mark. Record 1 therefore
    // stays in its place, and Gamma is appended as record 4 with code 4 instead of filling the
    // gap.
    EXPECT_FALSE(t.IsDeleted());
    nuovo_vettore(QStringLiteral("Gamma"));
    EXPECT_EQ(t.RecCount(), 4u);
    t.Go(4);
    EXPECT_EQ(t.GetLong("CODICE"), 4);

    // A typed code loads its record, the tombstone included; 0 and codes past
    // the end leave an empty field in new entry.
    for (const char *c : {"0", "9"}) {
        scrivi(f, "AE_CODICE", QString::fromLatin1(c));
        // scrivi() sets the text without moving the focus, so the leave handler has to be called
        // by hand. With four records in the table, 0 falls before the first and 9 after the last.
        f->exitEdit(f->Codice());
        EXPECT_TRUE(testo(f, "AE_CODICE").isEmpty()) << c;
        EXPECT_FALSE(f->Record_caricato);
    }
    scrivi(f, "AE_CODICE", QStringLiteral("1"));
    f->exitEdit(f->Codice());
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_NOMINATIVO"), QStringLiteral("."));
    // Saved with a name, the tombstone's code is in use again.
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Alfa"));
    EXPECT_TRUE(f->TB_CONFClick());
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("NOMINATIVO"), QStringLiteral("Alfa"));
    EXPECT_EQ(t.RecCount(), 4u);
}

// Typing stops at the width of the field, so what the edit shows is what
// is stored: the name and the address take their 40 characters, the town
// its 30.
TEST_F(Scheda, AnEditTakesWhatItsFieldHoldsAndStoresItWhole)
{
    TFM_GESVET *f = vettori();
    const struct
    {
        // The typed texts are longer than their fields. The name is cut after exactly 40
        // characters at "Autotrasporti Fratelli Bianchi di Cesena", the address at "Via della
        // Cooperazione Artigiana Romagno", the town after 30 at "San Giovanni in Marignano di S".
        const char *edit, *campo;
        int larghezza;
        const char *digitato;
    } casi[] = {
        {"ED_NOMINATIVO", "NOMINATIVO", 40, "Autotrasporti Fratelli Bianchi di Cesena e Rimini snc"},
        {"ED_INDIRIZZO", "INDIRIZZO", 40, "Via della Cooperazione Artigiana Romagnola 1234"},
        {"ED_LOCALITA", "LOCALITA", 30, "San Giovanni in Marignano di Sopra"},
    };
    for (const auto &c : casi) {
        auto *e = child<QLineEdit>(f, c.edit);
        ASSERT_TRUE(e) << c.edit;
        e->clear();
        type(e, QString::fromLatin1(c.digitato));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.digitato).left(c.larghezza)) << c.edit;
    }
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table t;
    t.Open(anno("VETTORI.DBF"));
    ASSERT_EQ(t.RecCount(), 1u);
    t.Go(1);
    // The expected text is trimmed too, since GetTrimString drops trailing blanks: a cut falling
    // just after a word would otherwise compare unequal.
    for (const auto &c : casi)
        EXPECT_EQ(t.GetTrimString(c.campo), QString::fromLatin1(c.digitato).left(c.larghezza).trimmed()) << c.campo;
}

// Browsing an empty table gives a message instead of a record, and a name made of blanks counts as
// missing. The record count shows that the refused save had not already appended a blank record.
TEST_F(Scheda, RequiredNameAndAnEmptyTable)
{
    TFM_GESVET *f = vettori();
    f->TB_NEXTClick();
    EXPECT_EQ(ultimo(), QStringLiteral("Attenzione ! Archivio Vettori vuoto."));
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("   "));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire il nominativo"));
    Table t;
    t.Open(anno("VETTORI.DBF"));
    EXPECT_EQ(t.RecCount(), 0u);
}

// Only the tax codes and the status are upper-case edits; the status shows
// its description, and empty amounts are stored as 0 and shown empty again.
TEST_F(Scheda, CarrierCasesStatusDescriptionAndEmptyAmounts)
{
    // The status code must exist in its table before the field is left, because that is when the
    // description is looked up.
    aggiungi(QStringLiteral("TIPOSTAT"), {{"CODICE", "BL"}, {"DESC", "Bloccato"}});
    TFM_GESVET *f = vettori();
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Trasporti Rossi"));
    const struct
    {
        const char *edit, *digitato, *mostrato;
    } casi[] = {
        {"ED_PROVINCIA", "fc", "fc"},
        {"ED_LOCALITA", "Forlì", "Forlì"},
        {"ED_COD_FISCAL", "rssmra80a01d704x", "RSSMRA80A01D704X"},
        {"ED_STATUS", "bl", "BL"},
    };
    for (const auto &c : casi) {
        auto *e = child<QLineEdit>(f, c.edit);
        ASSERT_TRUE(e) << c.edit;
        // Read as UTF-8 because of the accented town; Latin-1 would turn the last letter into two
        // characters.
        type(e, QString::fromUtf8(c.digitato));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.mostrato)) << c.edit;
    }
    f->exitEdit(child<QLineEdit>(f, "ED_STATUS"));
    EXPECT_EQ(f->LB_D_STATUS->text(), QStringLiteral("Bloccato"));
    // A VAT number of the wrong length is only warned about.
    scrivi(f, "ED_COD_PARTIV", QStringLiteral("123"));
    // Counting the messages before and after proves that exactly one warning came. An Italian VAT
    // number has 11 digits, so 123 is refused by length alone, yet the save below still goes
    // through.
    const qsizetype prima = messaggi().size();
    f->exitEdit(child<QLineEdit>(f, "ED_COD_PARTIV"));
    EXPECT_EQ(messaggi().size(), prima + 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(letto("VETTORI.DBF", 1, "COD_PARTIV"), QStringLiteral("123"));
    EXPECT_EQ(letto("VETTORI.DBF", 1, "PROVINCIA"), QStringLiteral("fc"));
    EXPECT_EQ(letto("VETTORI.DBF", 1, "COD_FISCAL"), QStringLiteral("RSSMRA80A01D704X"));
    EXPECT_EQ(letto("VETTORI.DBF", 1, "STATUS"), QStringLiteral("BL"));
    EXPECT_EQ(letto("VETTORI.DBF", 1, "LIMITE"), QStringLiteral("0.00"));
    EXPECT_EQ(letto("VETTORI.DBF", 1, "MAGGIORAZI"), QStringLiteral("0.00"));

    // The save has put the window back in new entry, so the carrier is loaded again by its code.
    // This checks the way back from the file: the description is looked up anew and the stored
    // 0.00 amounts turn into empty edits.
    scrivi(f, "AE_CODICE", QStringLiteral("1"));
    f->exitEdit(f->Codice());
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_PROVINCIA"), QStringLiteral("fc"));
    EXPECT_EQ(f->LB_D_STATUS->text(), QStringLiteral("Bloccato"));
    EXPECT_TRUE(testo(f, "AE_LIMITE").isEmpty());
    EXPECT_TRUE(testo(f, "AE_MAGGIORAZI").isEmpty());
}

TEST_F(Scheda, TypedCodesUpperCaseDuplicatesAndTheDeleteMark)
{
    TFM_GESGRU *f = gruppi();
    // Each row breaks one rule, so the message tells which check refused it. None of them may
    // leave a record behind: the count of 2 further down covers VI and AT alone.
    const struct
    {
        const char *codice, *descrizione, *messaggio;
    } rifiuti[] = {
        {"", "Viteria", "ATTENZIONE ! Inserire il codice"},
        {" VI", "Viteria", "ATTENZIONE ! Il codice non può contenere spazi all'inizio"},
        {"VI", " ", "ATTENZIONE ! Inserire la descrizione"},
    };
    for (const auto &r : rifiuti) {
        scrivi(f, "ED_CODICE", QString::fromUtf8(r.codice));
        scrivi(f, "ED_DESC", QString::fromUtf8(r.descrizione));
        EXPECT_FALSE(f->TB_CONFClick());
        EXPECT_EQ(ultimo(), QString::fromUtf8(r.messaggio));
    }
    // VI becomes record 1 and AT record 2, the reverse of their order by code. The browsing below
    // can thus tell the two orders apart.
    scrivi(f, "ED_CODICE", QStringLiteral("vi"));
    scrivi(f, "ED_DESC", QStringLiteral("Viteria"));
    scrivi(f, "ED_UNITA_MISU", QStringLiteral("PZ"));
    ASSERT_TRUE(f->TB_CONFClick());
    scrivi(f, "ED_CODICE", QStringLiteral("AT"));
    scrivi(f, "ED_DESC", QStringLiteral("Attrezzi"));
    ASSERT_TRUE(f->TB_CONFClick());

    // The same code again, typed without leaving the field: refused.
    scrivi(f, "ED_CODICE", QStringLiteral("Vi"));
    scrivi(f, "ED_DESC", QStringLiteral("Doppio"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Gruppo già presente in archivio. Gruppo non confermato"));

    Table t;
    t.Open(anno("GRUPPI.DBF"));
    ASSERT_EQ(t.RecCount(), 2u);
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("VI"));
    EXPECT_EQ(t.GetTrimString("UNITA_MISU"), QStringLiteral("PZ"));

    // Leaving the code field on an existing code opens it for editing.
    f->Azzera_variabili();
    scrivi(f, "ED_CODICE", QStringLiteral("vi"));
    // The code was set by the program, not typed, so the field is marked as changed before its
    // leave handler runs.
    f->keys().markChanged(f->Codice());
    f->exitEdit(f->Codice());
    ASSERT_TRUE(f->Record_caricato);
    // While a record is open for editing its code is locked. The new description goes back into
    // record 1 and does not add a record, which the final count of 3 confirms.
    EXPECT_TRUE(f->Codice()->isReadOnly());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" VI/Viteria"));
    scrivi(f, "ED_DESC", QStringLiteral("Viti e bulloni"));
    ASSERT_TRUE(f->TB_CONFClick());
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("DESC"), QStringLiteral("Viti e bulloni"));

    // Browse by code, wrapping; delete puts the mark and F5/F6 skip it.
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("AT"));
    f->TB_PREVClick();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("VI"));
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_DELClick());
    t.Go(1);
    EXPECT_TRUE(t.IsDeleted());
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("AT"));
    // With VI marked as deleted AT is the one group left, so going forward wraps round to AT
    // itself.
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("AT"));
    // A deleted code can be used again.
    f->Azzera_variabili();
    scrivi(f, "ED_CODICE", QStringLiteral("VI"));
    scrivi(f, "ED_DESC", QStringLiteral("Viteria nuova"));
    EXPECT_TRUE(f->TB_CONFClick());
    // The reused code gets a new record, the third. The marked record 1 is not taken over and
    // still counts in RecCount().
    EXPECT_EQ(t.RecCount(), 3u);
}

TEST_F(Scheda, AGroupNamedByArticlesIsNotDeleted)
{
    TFM_GESGRU *f = gruppi();
    scrivi(f, "ED_CODICE", QStringLiteral("VI"));
    scrivi(f, "ED_DESC", QStringLiteral("Viteria"));
    ASSERT_TRUE(f->TB_CONFClick());
    {
        // The article is written straight to its table, with just the two fields needed here. The
        // block ends the life of this Table before the window is asked to delete the group.
        Table a;
        a.Open(anno("ARTICOLI.DBF"));
        a.AppendBlank();
        a.ReplaceString("CODICE", QStringLiteral("VITE10"));
        a.ReplaceString("GRUPPO", QStringLiteral("VI"));
        a.Commit();
    }
    f->TB_NEXTClick();
    // A Yes is queued so that the refusal cannot come from a declined question: what stops the
    // deletion is the article VITE10, which names group VI.
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nGruppo utilizzato negli articoli.\n\nImpossibile eliminarlo."));
    Table t;
    t.Open(anno("GRUPPI.DBF"));
    t.Go(1);
    EXPECT_FALSE(t.IsDeleted());
}

// A shown record hides its code's lookup button, whichever kind of code;
// the typed-code list opens on the code typed, or on the first code when
// nothing matches it.
TEST_F(Scheda, TheCodeLookupHidesWithARecordAndStartsOnTheTypedCode)
{
    TFM_GESVET *v = vettori();
    nuovo_vettore(QStringLiteral("Bartolini"));
    EXPECT_TRUE(v->BTR_CODICE->isVisible());
    v->TB_NEXTClick();
    ASSERT_TRUE(v->Record_caricato);
    EXPECT_FALSE(v->BTR_CODICE->isVisible());
    v->TB_PULIZIAClick();
    EXPECT_TRUE(v->BTR_CODICE->isVisible());
    v->close();

    TFM_GESGRU *f = gruppi();
    for (const char *codice : {"VI", "AT", "PI"}) {
        scrivi(f, "ED_CODICE", QString::fromLatin1(codice));
        scrivi(f, "ED_DESC", QStringLiteral("Gruppo ") + QString::fromLatin1(codice));
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    }
    QString aperta_su;
    // Stands in for the list window: it notes the record the table is on when the list opens and
    // returns 0, so nothing is chosen and the entry stays as it was.
    Ganci_lib().liste.lista = [&aperta_su](Tabella &t, const Parametri_lista &) {
        aperta_su = t.GetTrimString("CODICE");
        return 0;
    };
    const struct
    {
        // The codes in order are AT, PI, VI. "vi" finds VI whatever its case; "B" does not move on
        // to the next code, PI, but starts at AT, as do "ZZ", which lies past the last code, and
        // an empty field.
        const char *digitato, *primo;
    } casi[] = {{"PI", "PI"}, {"vi", "VI"}, {"B", "AT"}, {"ZZ", "AT"}, {"", "AT"}};
    for (const auto &c : casi) {
        f->TB_PULIZIAClick();
        scrivi(f, "ED_CODICE", QString::fromLatin1(c.digitato));
        // Emptied before each click, so a list that fails to open shows up as an empty text and
        // not as the code of the case before.
        aperta_su.clear();
        f->BTR_CODICEClick();
        EXPECT_EQ(aperta_su, QString::fromLatin1(c.primo)) << c.digitato;
    }
    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_FALSE(f->BTR_CODICE->isVisible());
}

// An unknown usual supplier opens the suppliers' list on the two halves;
// the choice fills both and the name, the focus on the sub-account.
TEST_F(Scheda, TheUsualSupplierOfAGroupComesFromItsList)
{
    aggiungi(QStringLiteral("FORNITOR"),
             {{"MMCC", QStringLiteral("2201")}, {"SSSS", QStringLiteral("3")}, {"RAG_SOC", QStringLiteral("Rossi")}});
    aggiungi(QStringLiteral("FORNITOR"),
             {{"MMCC", QStringLiteral("2201")}, {"SSSS", QStringLiteral("7")}, {"RAG_SOC", QStringLiteral("Verdi")}});
    TFM_GESGRU *f = gruppi();
    std::vector<Parametri_lista> aperte;
    QString aperta_su;
    // Plays the user who picks the second supplier: it keeps the parameters and the starting
    // record, moves the table to record 2 (2201/7, Verdi) and returns 1 for a choice made. The
    // window reads the chosen supplier from where the table was left.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        aperte.push_back(p);
        aperta_su = t.GetTrimString("RAG_SOC");
        t.Go(2);
        return 1;
    };
    Ganci_lib().liste.fornitori = [](Tabella &) { return 0; }; // not the shared suppliers' list
    scrivi(f, "AE_MMCC_UFORN", QStringLiteral("2201"));
    scrivi(f, "AE_SSSS_UFORN", QStringLiteral("5"));
    f->AE_SSSS_UFORN->setFocus();
    f->exitEdit(f->AE_SSSS_UFORN);
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Fornitori"));
    EXPECT_EQ(aperta_su, QStringLiteral("Rossi")); // 2201/5 not found: from the top
    // Checked with ASSERT because the loop below indexes three columns; with fewer it would read
    // past the end.
    ASSERT_EQ(aperte[0].colonne.size(), 3u);
    const struct
    {
        const char *campo, *didascalia;
        int larghezza, ordine;
        const char *chiave;
    } colonne[] = {{"MMCC", "MMCC", 40, 1, "STR(°,4)"},
                   {"SSSS", "SSSS", 40, 1, "STR([1],4)+STR(°,4)"},
                   {"RAG_SOC", "Fornitore", 530, 2, "UPPER(\"°\")"}};
    for (size_t i = 0; i < 3; ++i) {
        const auto &c = aperte[0].colonne[i];
        EXPECT_EQ(c.campo, QString::fromLatin1(colonne[i].campo));
        EXPECT_EQ(c.didascalia, QString::fromLatin1(colonne[i].didascalia));
        EXPECT_EQ(c.larghezza, colonne[i].larghezza);
        EXPECT_EQ(c.ordine, colonne[i].ordine);
        EXPECT_EQ(c.chiave, QString::fromUtf8(colonne[i].chiave));
    }
    // The 5 typed is replaced by the 7 of the chosen supplier, and the name comes from the same
    // record.
    EXPECT_EQ(f->AE_SSSS_UFORN->text(), QStringLiteral("7"));
    EXPECT_EQ(f->LB_D_MCSS_UFORN->text(), QStringLiteral("Verdi"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_SSSS_UFORN);
}

// A wrong VAT number is a warning: the text stays, the focus moves on and
// the record is saved as typed.
TEST_F(Scheda, AWrongVatNumberWarnsAndTheFocusMovesOn)
{
    TFM_GESVET *f = vettori();
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Bartolini"));
    auto *partita = child<QLineEdit>(f, "ED_COD_PARTIV");
    ASSERT_TRUE(partita);
    // Remembered so that mid(prima) holds just the messages of this field; comparing the whole
    // list also rules out a second warning.
    const qsizetype prima = messaggi().size();
    // Eleven digits, but the last is not the right check digit: the first ten sum to 20 in the odd
    // places and 23 in the doubled even ones, 43 in all, which calls for a 7 and not a 0.
    enterField(partita, QStringLiteral("01234567890"));
    EXPECT_EQ(messaggi().mid(prima), QStringList{QStringLiteral("ATTENZIONE !\n\nPartita iva \"01234567890\" errata")});
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_COD_FISCAL"));
    EXPECT_EQ(partita->text(), QStringLiteral("01234567890"));
    ASSERT_TRUE(f->TB_CONFClick());
    Table t;
    t.Open(anno("VETTORI.DBF"));
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("COD_PARTIV"), QStringLiteral("01234567890"));
}

TEST_F(Scheda, ARecordHeldByAnotherWorkstationOpensReadOnly)
{
    TFM_GESVET *f = vettori();
    nuovo_vettore(QStringLiteral("Bartolini"));
    nuovo_vettore(QStringLiteral("Zeta Express"));

    // One pipe for each direction: the child reports on verso_padre that it has tried the lock,
    // the parent says on verso_figlio when to let go. Without the first the window could reach the
    // record before it is locked.
    int verso_padre[2], verso_figlio[2];
    ASSERT_EQ(pipe(verso_padre), 0);
    ASSERT_EQ(pipe(verso_figlio), 0);
    const std::string file = anno("VETTORI.DBF").string();
    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        // The other workstation: holds record 1 until told to stop.
        int esito = 1;
        // Opened after the fork, so the child has a file handle of its own, as a second
        // workstation would. A failed open or lock leaves esito at 1.
        Table t;
        try {
            t.Open(file);
            if (t.Rlock(1))
                esito = 0;
        } catch (...) {
        }
        // Sends '0' when the lock is held and '1' when it is not. The child then waits in read()
        // with the lock in place. The odd (void)! on these calls discards a result that GCC warns
        // about even under a plain void cast.
        char c = char('0' + esito);
        (void)!write(verso_padre[1], &c, 1);
        (void)!read(verso_figlio[0], &c, 1);
        // Leaves at once, without running the destructors and exit handlers copied from the test
        // program, which would act on the parent's windows and report.
        _exit(esito);
    }
    char c = 0;
    ASSERT_EQ(read(verso_padre[0], &c, 1), 1);
    ASSERT_EQ(c, '0');

    f->TB_NEXTClick(); // Bartolini, record 1
    EXPECT_EQ(testo(f, "AE_CODICE"), QStringLiteral("1"));
    EXPECT_EQ(stato(f), QStringLiteral(" Vettore bloccato da altro utente"));
    EXPECT_FALSE(f->Abilita_salvataggio);
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_DEL->isVisible());
    // The count is taken before the keys are pressed: a save or a delete that got as far as asking
    // or complaining would raise it.
    const int prima = int(messaggi().size());
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Cambiato"));
    test::press(f->Primo_campo(), Qt::Key_F10);
    test::press(f->Primo_campo(), Qt::Key_F3);
    EXPECT_EQ(int(messaggi().size()), prima); // F10 and F3 do nothing at all
    // The neighbour is free: editable.
    f->TB_NEXTClick();
    EXPECT_EQ(stato(f), QStringLiteral(" Modifica"));

    (void)!write(verso_figlio[1], "x", 1);
    int st = 0;
    // Waits for the child to end, so the lock is surely gone before the window returns to record
    // 1. The exit status 0 confirms again that the lock had been obtained.
    waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    Table t;
    t.Open(anno("VETTORI.DBF"));
    // The name written in the blocked window never reached the file.
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("NOMINATIVO"), QStringLiteral("Bartolini"));
    // Back on record 1 once released: editable.
    f->TB_PREVClick();
    EXPECT_EQ(stato(f), QStringLiteral(" Modifica"));
}

TEST_F(Scheda, ANewTypedCodeWaitsForTheCodeGuard)
{
    TFM_GESGRU *f = gruppi();
    // Another workstation is adding a code: the guard is held, the user gives up.
    Table altro;
    // A second handle on the groups' file, in the same process this time, plays the other
    // workstation. The guard is a lock on the number kSemaforo_codici, taken with Rlock() like
    // that of a record although the table is still empty.
    altro.Open(anno("GRUPPI.DBF"));
    ASSERT_TRUE(altro.Rlock(kSemaforo_codici));
    // Replaces the window shown while waiting for a lock. Attendi() answers true at the first
    // wait, which means giving up; the confirmation then ends at once instead of waiting for the
    // guard.
    struct Rinuncia : Finestra_blocco
    {
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override { return true; }
        bool Attendi(int) override { return true; }
    };
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    scrivi(f, "ED_CODICE", QStringLiteral("VI"));
    scrivi(f, "ED_DESC", QStringLiteral("Viteria"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(altro.RecCount(), 0u);
    altro.Unlock(0);
    // The same confirmation passes once the guard is free, with nothing typed again: the refused
    // attempt left the code and the description in the window.
    EXPECT_TRUE(f->TB_CONFClick());
    EXPECT_EQ(altro.RecCount(), 1u);
}

} // namespace

// The window: on top, a fixed single border (no resizing, no maximise
// button), the minimise button kept; the card of the articles the same.
TEST_F(Scheda, TheWindowStaysOnTopWithAFixedBorder)
{
    TFM_GESVET *f = vettori();
    // Opened here directly and closed at the end of the test, since TearDown() closes the
    // carriers' and groups' windows but not this one.
    ui::openForm(FM_GESART);
    showActive(FM_GESART);
    for (QWidget *w : {static_cast<QWidget *>(f), static_cast<QWidget *>(FM_GESART)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes are what keeps the window from being resized; the next
        // check makes sure it really stands at that size.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->size(), w->minimumSize());
    }
    FM_GESART->close();
}
