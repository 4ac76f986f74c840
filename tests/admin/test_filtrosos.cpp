/*
 * Drives the replacement form as a user would: picks fields, types or copies values, applies the
 * list, and compares the whole table before and after. The fixture photographs the records in
 * SetUp, then Apri opens a filtered row set and hands it to the form together with the table and a
 * callback that logs when the connection goes down and up. Answers to the prompts are queued
 * before the click that raises them, and the messages are read back afterwards. Closing the form
 * takes effect in the event loop, so events are pumped before FM_FILTROSOS is expected to be null.
 */
#include "admin/u_filtrosos.h"

#include "admin/filtri_fixture.h"
#include "admin/u_filtro.h"
#include "lib/archivi/sessione.h"
#include "platform/table/codepage.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include <QListWidget>

using namespace vorn;

namespace {

// Holds everything the form borrows: the request carries pointers to tabella and righe, and its
// callback captures this, so these members have to outlive the form. TearDown therefore closes the
// form before the base class tears down the rest.
class SostituzioneTest : public test::FiltriTest
{
protected:
    void SetUp() override
    {
        test::FiltriTest::SetUp();
        // Taken after the base set-up, because Foto opens the file named by dbf. A test that edits
        // the table itself has to take it again before comparing.
        prima = Foto();
    }
    void TearDown() override
    {
        if (FM_FILTROSOS)
            FM_FILTROSOS->close();
        test::pump();
        test::FiltriTest::TearDown();
    }
    // The filter result: records with QTA >= 3 (1, 2 and 4).
    TFM_FILTROSOS *Apri()
    {
        c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
        Imposta_connessione_filtro(c, {});
        EXPECT_TRUE(c.connect() && c.open(QStringLiteral("SELECT ROWID,CODICE,[DESC],QTA FROM [") +
                                              Sessione_corrente().Area_1 + QStringLiteral("\\PROVA] WHERE QTA>=3"),
                                          righe))
            << c.lastError().toStdString();
        r = Richiesta_sostituzione();
        r.tabella = &tabella;
        r.colonne = Colonne_tabella(tabella);
        r.righe = &righe;
        // An applied list leaves giu, su in this log; a run that is refused leaves it empty.
        r.collega = [this](bool on) { collegamenti << (on ? "su" : "giu"); };
        TFM_FILTROSOS *f = TFM_FILTROSOS::Crea(nullptr, r);
        test::showActive(f);
        return f;
    }
    // Selects without clicking; picking the field still takes LBOX_DATIDblClick or Enter. The
    // assertion stops this function alone, so after a missing name the test goes on with the
    // previous row current.
    static void Campo(QListWidget *l, const char *nome)
    {
        const auto trovati = l->findItems(QString::fromUtf8(nome), Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << nome;
        l->setCurrentItem(trovati.front());
    }
    // One map per record in file order, so element i is record i + 1. Values keep their padding,
    // which lets a comparison catch a change of alignment or width as well as of content.
    std::vector<std::map<QString, QString>> Foto()
    {
        std::vector<std::map<QString, QString>> f;
        Table t;
        t.Open(dbf);
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            std::map<QString, QString> riga;
            for (int n = 1; n <= t.FieldCount(); ++n)
                riga[t.FieldName(n)] = t.GetString(toOem(t.FieldName(n)));
            f.push_back(riga);
        }
        return f;
    }

    SqlConnection c;
    SqlRowSet righe;
    Richiesta_sostituzione r;
    QStringList collegamenti;
    std::vector<std::map<QString, QString>> prima;
};

} // namespace

TEST_F(SostituzioneTest, TypedAndCopiedValuesReachOnlyTheFilteredRecords)
{
    TFM_FILTROSOS *f = Apri();
    Campo(f->LBOX_DATI, "DESC");
    f->LBOX_DATIDblClick();
    ASSERT_EQ(f->Editori->Visibile(), f->Editori->ED_DATO);
    // The outer blanks are dropped on the way in: the list below shows C nuova.
    f->Editori->ED_DATO->setText(QStringLiteral("  nuova  "));
    f->Aggiungi_valore();
    // Sources of a decimal field: numbers with the same decimals and no greater width.
    Campo(f->LBOX_DATI, "PREZZO");
    f->LBOX_DATIDblClick();
    ASSERT_EQ(f->LBOX_SOSDATI->count(), 1);
    EXPECT_EQ(f->LBOX_SOSDATI->item(0)->text(), QStringLiteral("COSTO"));
    f->LBOX_SOSDATI->setCurrentRow(0);
    f->LBOX_SOSDATIDblClick();
    Campo(f->LBOX_DATI, "DATA");
    f->LBOX_DATIDblClick();
    f->Aggiungi_valore(); // empty date
    Campo(f->LBOX_DATI, "PESO");
    f->LBOX_DATIDblClick();
    f->Editori->AE_DATOINT->setText(QStringLiteral("77"));
    f->Aggiungi_valore();
    EXPECT_EQ(f->Lista(), QStringLiteral("DESC      \"=\" C nuova\r\n"
                                         "PREZZO    \"=\" X COSTO     \r\n"
                                         "DATA      \"=\" D  \r\n"
                                         "PESO      \"=\" I 77\r\n"));
    services.prompts.answers = {ui::IDYES};
    f->TB_APPLICAClick();
    EXPECT_EQ(services.prompts.texts(),
              QStringList({QStringLiteral("ATTENZIONE !\n\nSi vuole confemare la sostituzione dei valori impostati ?"),
                           QStringLiteral("Sostituzione terminata")}));
    test::pump();
    EXPECT_EQ(FM_FILTROSOS, nullptr);
    EXPECT_EQ(collegamenti, QStringList({"giu", "su"}));

    const auto dopo = Foto();
    ASSERT_EQ(dopo.size(), prima.size());
    for (size_t i = 0; i < dopo.size(); ++i) {
        const uint32_t rec = uint32_t(i + 1);
        auto atteso = prima[i];
        // Only the filtered records get new values; for the others atteso stays equal to the
        // photograph, so a stray write to record 3 or 5 fails here.
        if (rec == 1 || rec == 2 || rec == 4) {
            // Stored text fills the field: nuova is padded to 20 characters, an empty date is 8
            // blanks, and 77 becomes two blanks and 77 in the 4 characters of PESO.
            atteso[QStringLiteral("DESC")] = QStringLiteral("nuova").leftJustified(20);
            atteso[QStringLiteral("PREZZO")] = prima[i].at(QStringLiteral("COSTO"));
            atteso[QStringLiteral("DATA")] = QStringLiteral("        ");
            atteso[QStringLiteral("PESO")] = QStringLiteral("  77");
        }
        EXPECT_EQ(dopo[i], atteso) << "record " << rec;
    }
    // The result shows what was written, on the same rows.
    ASSERT_EQ(righe.recordCount(), 3);
    for (righe.first(); !righe.eof(); righe.next())
        EXPECT_EQ(righe.getString("DESC"), QStringLiteral("nuova"));
    // Locks are released.
    Table altro;
    altro.Open(dbf);
    // A table lock taken through a second handle succeeds only when the form has given up its own.
    EXPECT_TRUE(altro.Flock());
}

TEST_F(SostituzioneTest, RefusalsWriteNothing)
{
    TFM_FILTROSOS *f = Apri();
    auto prova = [&](const std::function<void()> &azione, const QString &messaggio) {
        services.prompts.calls.clear();
        azione();
        EXPECT_EQ(services.prompts.texts(), QStringList{messaggio});
    };
    const QString impossibile = QStringLiteral("\n\nImpossibile effettuare la sostituzione.");
    prova([&] { f->TB_APPLICAClick(); },
          QStringLiteral("ATTENZIONE ! Selezionare almeno una condizione di sostituzione."));
    Campo(f->LBOX_DATI, "DESC");
    f->LBOX_DATIDblClick();
    // DESC is picked but has no value yet, so a second field cannot be started.
    Campo(f->LBOX_DATI, "QTA");
    prova([&] { f->LBOX_DATIDblClick(); }, QStringLiteral("ATTENZIONE !\n\nIl campo dati è stato già selezionato.\n"
                                                          "Selezionare la condizione di sostituzione."));
    prova(
        [&] { f->TB_APPLICAClick(); },
        QStringLiteral("ATTENZIONE !\n\nIl valore di sostituzione relativo al campo \"DESC\" non è stato impostato.") +
            impossibile);
    f->Editori->ED_DATO->setText(QStringLiteral("x"));
    f->Aggiungi_valore();
    Campo(f->LBOX_DATI, "DESC");
    prova([&] { f->LBOX_DATIDblClick(); },
          QStringLiteral("ATTENZIONE !\n\nIl campo dati è stato già assegnato.\n"
                         "Impossibile effettuare più sostituzioni per lo stesso campo."));
    // A number wider than its field would be stored as asterisks.
    Campo(f->LBOX_DATI, "COSTO");
    f->LBOX_DATIDblClick();
    // Ten digits are accepted into the list, and the width is checked when the list is applied.
    // COSTO is 10 characters with 2 decimals, so 9999999999.00 would need 13.
    f->Editori->AE_DATOVAL->setText(QStringLiteral("9999999999"));
    f->Aggiungi_valore();
    prova([&] { f->TB_APPLICAClick(); },
          QStringLiteral("ATTENZIONE !\n\nIl valore di sostituzione relativo al campo \"COSTO\" è troppo grande per "
                         "il campo.") +
              impossibile);
    // Answered No.
    f->TB_PULISCEClick();
    Campo(f->LBOX_DATI, "DESC");
    f->LBOX_DATIDblClick();
    f->Editori->ED_DATO->setText(QStringLiteral("x"));
    f->Aggiungi_valore();
    services.prompts.answers = {ui::IDNO};
    prova([&] { f->TB_APPLICAClick(); },
          QStringLiteral("ATTENZIONE !\n\nSi vuole confemare la sostituzione dei valori impostati ?"));
    // A record held by another workstation: the table lock is refused.
    Table altro;
    altro.Open(dbf);
    // Record 5 is outside the filter, which holds 1, 2 and 4. Locking it is still enough to stop
    // the run, because the form asks for the whole table.
    ASSERT_TRUE(altro.Rlock(5));
    services.prompts.answers = {ui::IDYES};
    services.prompts.calls.clear();
    f->TB_APPLICAClick();
    // The confirmation comes first and the lock is tried after it, so the refusal is the last text
    // and not the sole one.
    EXPECT_EQ(services.prompts.texts().back(), QStringLiteral("ATTENZIONE ! File bloccato da altro utente. Riprovare"));
    // After the refusals and the failed lock the form is still open, the records match the
    // photograph and the connection was not touched.
    EXPECT_EQ(FM_FILTROSOS, f);
    EXPECT_EQ(Foto(), prima);
    EXPECT_TRUE(collegamenti.isEmpty());

    // Released: the same list runs.
    altro.Unlock(0);
    services.prompts.answers = {ui::IDYES};
    f->TB_APPLICAClick();
    test::pump();
    EXPECT_EQ(FM_FILTROSOS, nullptr);
    EXPECT_EQ(Record_che([](Table &t) { return t.GetTrimString("DESC") == QLatin1String("x"); }),
              (std::set<uint32_t>{1, 2, 4}));
}

TEST_F(SostituzioneTest, EscAsksAndStopsBetweenRecords)
{
    const QString abbandono = QStringLiteral("ATTENZIONE !\n\nVisto che si è deciso di abbandonare l'operazione di "
                                             "sosituzione\nè possibile che alcuni record non sono stati modificati."
                                             "\n\nSostituzione terminata");
    // The rounds share one table, so No goes first, writes the three records and has them undone,
    // and Yes then starts from the original notes.
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        TFM_FILTROSOS *f = Apri();
        Campo(f->LBOX_DATI, "NOTA");
        f->LBOX_DATIDblClick();
        f->Editori->ED_DATO->setText(QStringLiteral("esc"));
        f->Aggiungi_valore();
        services.prompts.calls.clear();
        // The first answer confirms the run, the second replies to the question that Esc raises.
        services.prompts.answers = {ui::IDYES, risposta};
        // Posted, not sent, so that the key waits in the queue until the run itself processes
        // events. Sent directly it would arrive before the run, where Esc has no effect on the
        // form. Qt takes ownership of the event object.
        QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        f->TB_APPLICAClick();
        test::pump();
        EXPECT_EQ(FM_FILTROSOS, nullptr);
        const QStringList testi = services.prompts.texts();
        ASSERT_EQ(testi.size(), 3);
        EXPECT_EQ(testi[1], QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
        const auto cambiati = Record_che([](Table &t) { return t.GetTrimString("NOTA") == QLatin1String("esc"); });
        if (risposta == ui::IDNO) {
            EXPECT_EQ(testi[2], QStringLiteral("Sostituzione terminata"));
            EXPECT_EQ(cambiati, (std::set<uint32_t>{1, 2, 4}));
            // Put the notes back for the second round.
            Table t;
            t.Open(dbf);
            // prima counts from 0 and records from 1: record 4 is restored from prima[3].
            for (uint32_t rec : cambiati) {
                t.Go(rec);
                t.ReplaceString("NOTA", prima[rec - 1].at(QStringLiteral("NOTA")));
                t.Commit();
            }
        } else {
            EXPECT_EQ(testi[2], abbandono);
            // The key was queued before the run began, so Yes stops it before the first record is
            // written.
            EXPECT_TRUE(cambiati.empty());
        }
    }
    EXPECT_EQ(Foto(), prima);
}

// As the keys arrive: Enter on the field list picks the field, Enter in the
// editor adds the value, F10 and F4 there do nothing; a list is money green
// while it has the focus. A copy of a zero decimal field writes 0, a logical
// field takes no editor and a copy for it writes nothing.
TEST_F(SostituzioneTest, KeysOfTheListsAndEditorsAndTheCopies)
{
    {
        // The inner block ends this handle before the form opens. The 0 in record 1 is what later
        // tells a copied zero from a skipped value.
        Table t;
        t.Open(dbf);
        t.Go(1);
        t.ReplaceDouble("PREZZO", 0);
        t.Commit();
    }
    prima = Foto();
    TFM_FILTROSOS *f = Apri();
    test::focusOn(f->LBOX_DATI);
    EXPECT_EQ(f->LBOX_DATI->palette().color(QPalette::Base), QColor(ui::kColorMoneyGreen));
    Campo(f->LBOX_DATI, "DESC");
    test::press(f->LBOX_DATI, Qt::Key_Return);
    test::pump();
    ASSERT_EQ(f->Editori->Visibile(), f->Editori->ED_DATO);
    EXPECT_TRUE(f->Editori->ED_DATO->hasFocus());
    EXPECT_NE(f->LBOX_DATI->palette().color(QPalette::Base), QColor(ui::kColorMoneyGreen));
    test::type(f->Editori->ED_DATO, QStringLiteral("da tastiera"));
    test::press(f->Editori->ED_DATO, Qt::Key_F10);
    test::press(f->Editori->ED_DATO, Qt::Key_F4);
    test::pump();
    EXPECT_TRUE(services.prompts.calls.empty());
    EXPECT_EQ(f->Editori->ED_DATO->text(), QStringLiteral("da tastiera"));
    test::press(f->Editori->ED_DATO, Qt::Key_Return);
    test::pump();
    EXPECT_EQ(f->Lista(), QStringLiteral("DESC      \"=\" C da tastiera\r\n"));
    EXPECT_TRUE(f->LBOX_DATI->hasFocus());
    // Esc outside the run closes nothing.
    test::press(f->LBOX_DATI, Qt::Key_Escape);
    test::pump();
    EXPECT_EQ(FM_FILTROSOS, f);

    // Enter on the source list adds the copy.
    Campo(f->LBOX_DATI, "COSTO");
    test::press(f->LBOX_DATI, Qt::Key_Return);
    test::pump();
    Campo(f->LBOX_SOSDATI, "PREZZO");
    test::focusOn(f->LBOX_SOSDATI);
    test::press(f->LBOX_SOSDATI, Qt::Key_Return);
    test::pump();
    EXPECT_TRUE(f->Lista().endsWith(QStringLiteral("COSTO     \"=\" X PREZZO    \r\n")));
    // A logical field: no editor; its sources are the other logical fields (none here).
    Campo(f->LBOX_DATI, "ATTIVO");
    f->LBOX_DATIDblClick();
    EXPECT_EQ(f->Editori->Visibile(), nullptr);
    EXPECT_EQ(f->LBOX_SOSDATI->count(), 0);
    f->TB_PULISCEClick();
    EXPECT_TRUE(f->Lista().isEmpty());
    Campo(f->LBOX_DATI, "DESC");
    f->LBOX_DATIDblClick();
    test::type(f->Editori->ED_DATO, QStringLiteral("da tastiera"));
    test::press(f->Editori->ED_DATO, Qt::Key_Return);
    test::pump();
    Campo(f->LBOX_DATI, "COSTO");
    f->LBOX_DATIDblClick();
    Campo(f->LBOX_SOSDATI, "PREZZO");
    f->LBOX_SOSDATIDblClick();
    services.prompts.answers = {ui::IDYES};
    f->TB_APPLICAClick();
    test::pump();
    EXPECT_EQ(services.prompts.texts().back(), QStringLiteral("Sostituzione terminata"));
    const auto dopo = Foto();
    for (size_t i = 0; i < dopo.size(); ++i) {
        const uint32_t rec = uint32_t(i + 1);
        auto atteso = prima[i];
        if (rec == 1 || rec == 2 || rec == 4) {
            atteso[QStringLiteral("DESC")] = QStringLiteral("da tastiera").leftJustified(20);
            // Record 1's PREZZO is 0: its copy writes 0.
            atteso[QStringLiteral("COSTO")] =
                rec == 1 ? QStringLiteral("0.00").rightJustified(10) : prima[i].at(QStringLiteral("PREZZO"));
        }
        EXPECT_EQ(dopo[i], atteso) << "record " << rec;
    }
}

// The date editor: an invalid date typed is refused with the check's message
// and adds nothing; a valid one is added as "dd.mm.yyyy" and written.
TEST_F(SostituzioneTest, DatesTypedInTheEditor)
{
    TFM_FILTROSOS *f = Apri();
    Campo(f->LBOX_DATI, "DATA");
    f->LBOX_DATIDblClick();
    ASSERT_EQ(f->Editori->Visibile(), f->Editori->ME_DATO);
    ASSERT_TRUE(f->Editori->ME_DATO->hasFocus());
    EXPECT_EQ(f->Editori->ME_DATO->calendarTitle(), QStringLiteral("Selezionare la data"));
    // The digits are typed without separators and shown as 31.02.2024, a day that February does
    // not have.
    test::type(f->Editori->ME_DATO, QStringLiteral("31022024"));
    test::press(f->Editori->ME_DATO, Qt::Key_Return);
    test::pump();
    EXPECT_EQ(services.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! 31.02.2024 non è una data valida")});
    EXPECT_EQ(f->Lista(), QStringLiteral("DATA      \"=\""));
    services.prompts.calls.clear();
    // Typed again over it from its start.
    test::press(f->Editori->ME_DATO, Qt::Key_Home);
    test::type(f->Editori->ME_DATO, QStringLiteral("01032024"));
    test::press(f->Editori->ME_DATO, Qt::Key_Return);
    test::pump();
    EXPECT_TRUE(services.prompts.calls.empty()) << services.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->Lista(), QStringLiteral("DATA      \"=\" D 01.03.2024\r\n"));
    services.prompts.answers = {ui::IDYES};
    f->TB_APPLICAClick();
    test::pump();
    // Record 5 is not in the filter, so its place in the set comes from its own date, which is 1
    // March 2024 already.
    EXPECT_EQ(Record_che([](Table &t) { return t.GetDate("DATA") == QDate(2024, 3, 1); }),
              (std::set<uint32_t>{1, 2, 4, 5}));
}
