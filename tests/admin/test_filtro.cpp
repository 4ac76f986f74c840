/*
 * Drives the filter form through its own click handlers and compares what it produces with the
 * table itself. Apri fills the request r and opens the form on it; Campo, Operatore and
 * Aggiungi_valore build the condition text, TB_APPLICAClick checks it and moves to the selection
 * page, and ToolButton5Click writes the statement and its parameters back into r. Esegui then runs
 * that statement, and the record numbers it returns are matched against a scan of the same table
 * with a C++ predicate. The order matters: r holds a result after the last click, and the form
 * must be gone before the next Apri.
 */
#include "admin/u_filtro.h"

#include "admin/filtri_fixture.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "support/ui_helpers.h"

#include <QListWidget>
#include <QTreeWidget>

using namespace vorn;

namespace {

class FiltroTest : public test::FiltriTest
{
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test early with its form still open. Closing and pumping here
        // lets the form go while r, connessione and the base fixture's table still exist.
        if (FM_FILTRO)
            FM_FILTRO->close();
        test::pump();
        test::FiltriTest::TearDown();
    }
    TFM_FILTRO *Apri()
    {
        // Starts from an empty request, so in a loop the statement of the previous round cannot
        // pass for the current one.
        r = Richiesta_filtro();
        r.tabella = &tabella;
        r.colonne = Colonne_tabella(tabella);
        // Column 1 is DESC. Giving it a caption that differs from its name lets the tests tell
        // where the form shows the caption and where it uses the field name.
        r.colonne[1].didascalia = QStringLiteral("Descrizione");
        r.descrizione_tabella = QStringLiteral("Prova");
        r.connessione = &connessione;
        TFM_FILTRO *f = TFM_FILTRO::Crea(nullptr, r);
        test::showActive(f);
        return f;
    }
    // Selects the first entry that starts with testo, so ">" relies on standing before ">=" in the
    // list. The ASSERT returns from this helper alone: after a miss the caller still goes on to
    // its double-click.
    static void Scegli(QListWidget *l, const QString &testo)
    {
        const auto trovati = l->findItems(testo, Qt::MatchStartsWith);
        ASSERT_FALSE(trovati.isEmpty()) << testo.toStdString();
        l->setCurrentItem(trovati.front());
    }
    void Campo(TFM_FILTRO *f, const QString &etichetta)
    {
        Scegli(f->LBOX_DATI, etichetta);
        f->LBOX_DATIDblClick();
    }
    void Operatore(TFM_FILTRO *f, const QString &riga)
    {
        Scegli(f->LBOX_FILTRI, riga);
        f->LBOX_FILTRIDblClick();
    }
    // Runs the handed-back statement as the filtered page does.
    std::set<uint32_t> Esegui()
    {
        SqlConnection c;
        c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
        // The empty folder stands for a table in the session's own archive; the outside-file test
        // passes its folder instead and therefore cannot use Esegui.
        Imposta_connessione_filtro(c, {});
        SqlRowSet rs;
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. The && keeps open
        // from running on a connection that failed.
        EXPECT_TRUE(c.connect() && c.open(r.istruzione, rs, r.parametri)) << c.lastError().toStdString() << "\n"
                                                                          << r.istruzione.toStdString();
        return Record_di(rs);
    }
    void Chiudi(TFM_FILTRO *f)
    {
        // Compares the pointer before touching f: an accepted ToolButton5Click closes the form by
        // itself, so f may no longer be valid here.
        if (FM_FILTRO == f)
            f->close();
        test::pump();
        EXPECT_EQ(FM_FILTRO, nullptr);
    }

    // Shared with the open form, which writes istruzione, parametri, banda and colonne_filtro into
    // it, so it has to outlive the form.
    Richiesta_filtro r;
    SqlConnection connessione;
};

// The closing space is part of the result: the WHERE follows it directly, and the refusal test
// uses this text's length to cut out the condition.
QString Tabella_sql()
{
    return QStringLiteral("FROM [") + Sessione_corrente().Area_1 + QStringLiteral("\\PROVA] ");
}

} // namespace

TEST_F(FiltroTest, PickedConditionFieldsAndOrderGiveOneStatementWithBoundValues)
{
    TFM_FILTRO *f = Apri();
    EXPECT_EQ(f->LBOX_DATI->item(1)->text(), QStringLiteral("Descrizione"));
    EXPECT_EQ(f->LBOX_CAMPI->item(1)->text(), QStringLiteral("DESC"));
    EXPECT_EQ(f->dxTL_CAMPI->topLevelItemCount(), tabella.FieldCount());

    Campo(f, "Descrizione");
    // DESC is an SQL keyword and comes bracketed, while QTA further down stays bare.
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("[DESC]"));
    EXPECT_EQ(f->LBOX_FILTRI->count(), 7); // the six and "LK Compreso in"
    EXPECT_EQ(f->Editori->Visibile(), f->Editori->ED_DATO);
    Operatore(f, "=");
    f->Editori->ED_DATO->setText(QStringLiteral("l'ago"));
    f->Aggiungi_valore();
    // Adding the value hides the editor and preselects AND, so a double-click on the connector
    // list is enough to go on to the second condition.
    EXPECT_EQ(f->Editori->Visibile(), nullptr);
    EXPECT_EQ(f->LBOX_AGGUINGE->currentItem()->text(), QStringLiteral("AND"));
    f->LBOX_AGGUINGEDblClick();
    Campo(f, "QTA");
    Operatore(f, ">");
    f->Editori->AE_DATOINT->setText(QStringLiteral("2"));
    f->Aggiungi_valore();
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("[DESC]='l''ago' AND QTA>2"));

    f->TB_APPLICAClick();
    EXPECT_TRUE(services.prompts.calls.empty()) << services.prompts.texts().join("|").toStdString();
    EXPECT_EQ(f->dxPC_DATI->currentPage(), f->dxTS_SELEZIONA);
    // The memo keeps the readable literal 'l''ago', but the clause replaces it with ?1. The number
    // 2 stays inline.
    EXPECT_EQ(f->Clausola_filtro, Tabella_sql() + QStringLiteral("WHERE [DESC]=?1 AND QTA>2 "));

    // Show CODICE, DESC and QTA; order by DESC, then CODICE.
    for (int i = 3; i < f->dxTL_CAMPI->topLevelItemCount(); ++i) {
        // Rows start ticked, so the double-click unticks row 3 and those after it, leaving the
        // first three.
        f->dxTL_CAMPI->setCurrentItem(f->dxTL_CAMPI->topLevelItem(i));
        f->dxTL_CAMPIDblClick();
    }
    // The click order sets the sort rank: row 1 first gives DESC ahead of CODICE, although CODICE
    // comes first in the table.
    for (int i : {1, 0}) {
        f->dxTL_ORDINE->setCurrentItem(f->dxTL_ORDINE->topLevelItem(i));
        f->dxTL_ORDINEDblClick();
    }
    f->ToolButton5Click();
    // ROWID leads the list without being picked. Text fields are sorted through UPPER; the two
    // spaces before the line break are the clause's own closing space plus one more.
    EXPECT_EQ(r.istruzione, QStringLiteral("SELECT ROWID,CODICE,[DESC],QTA\n") + Tabella_sql() +
                                QStringLiteral("WHERE [DESC]=?1 AND QTA>2  \nORDER BY UPPER([DESC]),UPPER(CODICE)"));
    ASSERT_EQ(r.parametri.size(), 1u);
    // The doubled apostrophe of the memo is undone for the bound value: 'l''ago' becomes l'ago.
    EXPECT_EQ(r.parametri[0].s, "l'ago");
    EXPECT_EQ(r.banda, QStringLiteral("Archivio : PROVA - FILTRATI"));
    ASSERT_EQ(r.colonne_filtro.size(), 3u);
    EXPECT_EQ(r.colonne_filtro[1].nome, QStringLiteral("DESC"));
    EXPECT_EQ(r.colonne_filtro[1].etichetta, QStringLiteral("Descrizione"));
    test::pump();
    EXPECT_EQ(FM_FILTRO, nullptr);

    EXPECT_EQ(Esegui(), Record_che([](Table &t) {
                  return t.GetTrimString("DESC") == QLatin1String("l'ago") && t.GetDouble("QTA") > 2;
              }));
    // The fixed set guards the comparison above, which would also hold if both sides were empty.
    EXPECT_EQ(Esegui(), (std::set<uint32_t>{2}));
}

TEST_F(FiltroTest, ValuesOfEachTypeAndTheRecordsTheySelect)
{
    struct Caso
    {
        // campo and operatore are prefixes of list entries. A null valore means the operator takes
        // no value; an empty one means the editor is left blank, which gives SPACE(20) for text
        // and 0 for a number.
        const char *campo, *operatore, *valore, *memo;
        // Reads the record directly, without SQL. The "<" date case tests isValid first because a
        // NULL date satisfies no SQL comparison, whereas an invalid QDate sorts before valid ones.
        std::function<bool(Table &)> atteso;
    } casi[] = {
        {"CODICE", "LK", "A%", "CODICE LIKE 'A%'", [](Table &t) { return t.GetTrimString("CODICE").startsWith('A'); }},
        {"Descrizione", "=", "", "[DESC]=SPACE(20)", [](Table &t) { return t.GetTrimString("DESC").isEmpty(); }},
        {"QTA", "=", "", "QTA=0", [](Table &t) { return t.GetDouble("QTA") == 0; }},
        {"PREZZO", ">=", "12,5", "PREZZO>=12.50", [](Table &t) { return t.GetDouble("PREZZO") >= 12.5; }},
        {"DATA", "=", "01.03.2024", "DATA='01.03.2024'",
         [](Table &t) { return t.GetDate("DATA") == QDate(2024, 3, 1); }},
        {"DATA", "<", "01.02.24", "DATA<'01.02.2024'",
         [](Table &t) { return t.GetDate("DATA").isValid() && t.GetDate("DATA") < QDate(2024, 2, 1); }},
        {"DATA", "N ", nullptr, "DATA IS NULL", [](Table &t) { return !t.GetDate("DATA").isValid(); }},
        {"DATA", "D ", nullptr, "DATA IS NOT NULL", [](Table &t) { return t.GetDate("DATA").isValid(); }},
    };
    for (const Caso &c : casi) {
        TFM_FILTRO *f = Apri();
        Campo(f, QString::fromUtf8(c.campo));
        Operatore(f, QString::fromUtf8(c.operatore));
        // Tests the pointer, not the text: "" still passes through the editor and Aggiungi_valore.
        if (c.valore) {
            QWidget *e = f->Editori->Visibile();
            ASSERT_NE(e, nullptr) << c.memo;
            // The date editor takes its text padded to ten characters, so "01.02.24" goes in with
            // two trailing spaces and comes out as 01.02.2024. The other editors reached by these
            // cases are handled as QLineEdit through an unchecked cast.
            if (e == f->Editori->ME_DATO)
                f->Editori->ME_DATO->setDateText(QString::fromUtf8(c.valore).leftJustified(10));
            else
                static_cast<QLineEdit *>(e)->setText(QString::fromUtf8(c.valore));
            f->Aggiungi_valore();
        }
        EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QString::fromUtf8(c.memo));
        f->TB_APPLICAClick();
        f->ToolButton5Click();
        EXPECT_TRUE(services.prompts.calls.empty())
            << c.memo << ": " << services.prompts.texts().join("|").toStdString();
        services.prompts.calls.clear();
        EXPECT_EQ(Esegui(), Record_che(c.atteso)) << c.memo;
        Chiudi(f);
    }
}

TEST_F(FiltroTest, QuotedTextStaysDataAndConditionsReachingOutsideAreRefused)
{
    // A typed value that would end the literal and add a condition.
    TFM_FILTRO *f = Apri();
    Campo(f, "Descrizione");
    Operatore(f, "=");
    f->Editori->ED_DATO->setText(QStringLiteral("x' OR 'a'='a"));
    f->Aggiungi_valore();
    // Each typed apostrophe is doubled, so the whole input remains one literal.
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("[DESC]='x'' OR ''a''=''a'"));
    f->TB_APPLICAClick();
    f->ToolButton5Click();
    // The condition after the table's folder (a temporary name of any letters).
    const int da = int(r.istruzione.indexOf(Tabella_sql()));
    ASSERT_GE(da, 0) << r.istruzione.toStdString();
    const QString condizione = r.istruzione.mid(da + Tabella_sql().size());
    EXPECT_TRUE(condizione.startsWith(QLatin1String("WHERE [DESC]=?1 "))) << condizione.toStdString();
    EXPECT_FALSE(condizione.contains(QLatin1String("OR"))) << condizione.toStdString();
    ASSERT_EQ(r.parametri.size(), 1u);
    EXPECT_EQ(r.parametri[0].s, "x' OR 'a'='a");
    // No record holds this odd text. Had the OR become part of the condition, 'a'='a' would have
    // selected the whole table.
    EXPECT_TRUE(Esegui().empty());
    Chiudi(f);

    // Hand-written conditions: what the check refuses keeps the condition page.
    const auto fuori = std::filesystem::path(area->dir.path().toStdString()) / "fuori";
    std::filesystem::create_directories(fuori);
    // A real copy of the table, so the subquery case names a file that exists and its refusal
    // cannot come from a missing one.
    std::filesystem::copy_file(dbf, fuori / "PROVA.DBF");
    struct Caso
    {
        QString memo, messaggio;
    } casi[] = {
        {QString(), QStringLiteral("ATTENZIONE ! Nessun filtro impostato.")},
        {QStringLiteral("[DESC]="), QStringLiteral("ATTENZIONE ! Il Filtro è errato.")},
        {QStringLiteral("[DESC]='aperta"), QStringLiteral("ATTENZIONE ! Il Filtro è errato.")},
        {QStringLiteral("NONESISTE=1"), QStringLiteral("ATTENZIONE ! Il Filtro è errato.")},
        {QStringLiteral("CODICE IN (SELECT CODICE FROM [") + QString::fromStdString((fuori / "PROVA").string()) +
             QStringLiteral("])"),
         QStringLiteral("ATTENZIONE ! Il Filtro è errato.")},
        {QStringLiteral("1=1; DELETE FROM PROVA"), QStringLiteral("ATTENZIONE ! Il Filtro è errato.")},
    };
    for (const Caso &c : casi) {
        f = Apri();
        // Writing into the memo bypasses the lists, leaving TB_APPLICAClick as the step that
        // judges the text.
        f->MEMO_FILTRO->setPlainText(c.memo);
        services.prompts.calls.clear();
        f->TB_APPLICAClick();
        EXPECT_EQ(services.prompts.texts(), QStringList{c.messaggio}) << c.memo.toStdString();
        EXPECT_EQ(f->dxPC_DATI->currentPage(), f->dxTS_FILTRO) << c.memo.toStdString();
        EXPECT_TRUE(r.istruzione.isEmpty());
        EXPECT_FALSE(connessione.isConnected());
        f->TB_EXITClick();
        test::pump();
        EXPECT_EQ(FM_FILTRO, nullptr);
    }
    // All five records are still there, so the DELETE typed after the semicolon did not run.
    EXPECT_EQ(Record_che([](Table &) { return true; }).size(), 5u);
}

TEST_F(FiltroTest, PlaceholdersRanksTicksAndEmptyChoices)
{
    TFM_FILTRO *f = Apri();
    // Functions nest in the first placeholder; only a text field fills it.
    Scegli(f->LBOX_ALTRO, "UPPER(");
    f->LBOX_ALTRODblClick();
    Scegli(f->LBOX_ALTRO, "LEFT(");
    f->LBOX_ALTRODblClick();
    // The ° marks the open placeholder: LEFT( took the place of the one inside UPPER( and brought
    // its own.
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("UPPER(LEFT(°,fino a))"));
    // A numeric field leaves the ° alone and is appended at the end instead.
    Campo(f, "QTA");
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("UPPER(LEFT(°,fino a))QTA"));
    f->TB_PULISCEClick();
    Scegli(f->LBOX_ALTRO, "UPPER(");
    f->LBOX_ALTRODblClick();
    Campo(f, "CODICE");
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("UPPER(CODICE)"));
    // A logical field adds nothing and offers no operator.
    Campo(f, "ATTIVO");
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("UPPER(CODICE)"));
    EXPECT_EQ(f->LBOX_FILTRI->count(), 0);
    EXPECT_EQ(f->Editori->Visibile(), nullptr);
    // A blank date is refused at Enter.
    Campo(f, "DATA");
    Operatore(f, "=");
    f->Aggiungi_valore();
    EXPECT_EQ(services.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE ! Specificare una data")});
    // The refused value leaves the condition at "DATA=", with the field and operator already in
    // place.
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("UPPER(CODICE)DATA="));

    f->MEMO_FILTRO->setPlainText(QStringLiteral("QTA>0"));
    services.prompts.calls.clear();
    f->TB_APPLICAClick();
    ASSERT_EQ(f->dxPC_DATI->currentPage(), f->dxTS_SELEZIONA);
    // Ranks 1, 2, 3; un-ranking the middle one renumbers the third.
    auto rango = [f](int i) { return f->dxTL_ORDINE->topLevelItem(i)->text(0); };
    // Clicks rows 4, 0 and 2, giving them ranks 1, 2 and 3. A second double-click on row 0 clears
    // its rank and moves row 2 from 3 to 2, hence ORDER BY DATA,QTA at the end.
    for (int i : {4, 0, 2}) {
        f->dxTL_ORDINE->setCurrentItem(f->dxTL_ORDINE->topLevelItem(i));
        f->dxTL_ORDINEDblClick();
    }
    EXPECT_EQ(QStringList({rango(4), rango(0), rango(2)}), QStringList({"1", "2", "3"}));
    f->dxTL_ORDINE->setCurrentItem(f->dxTL_ORDINE->topLevelItem(0));
    f->dxTL_ORDINEDblClick();
    EXPECT_EQ(QStringList({rango(4), rango(0), rango(2)}), QStringList({"1", "", "2"}));
    // The "Sel." header sets every row to the opposite of the first one.
    f->dxTL_CAMPISelezioneClick();
    services.prompts.calls.clear();
    // The rows were ticked, so the header click cleared them all and the statement is refused. The
    // next header click ticks them again, and the same button then succeeds on the same form.
    f->ToolButton5Click();
    EXPECT_EQ(services.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Selezionare almeno un campo da visualizzare.")});
    EXPECT_TRUE(r.istruzione.isEmpty());
    f->dxTL_CAMPISelezioneClick();
    f->ToolButton5Click();
    EXPECT_TRUE(r.istruzione.startsWith(QStringLiteral("SELECT ROWID,CODICE,[DESC],QTA,PREZZO,DATA,ATTIVO,")));
    EXPECT_TRUE(r.istruzione.endsWith(QStringLiteral("QTA>0  \nORDER BY DATA,QTA"))) << r.istruzione.toStdString();
    test::pump();
    EXPECT_EQ(FM_FILTRO, nullptr);
    EXPECT_EQ(Esegui(), Record_che([](Table &t) { return t.GetDouble("QTA") > 0; }));
}

TEST_F(FiltroTest, AnOutsideFileIsFilteredInItsOwnFolder)
{
    const auto esterna = std::filesystem::path(area->dir.path().toStdString()) / "esterna";
    std::filesystem::create_directories(esterna);
    // The table is closed before its file moves and reopened from the new path, so the request
    // built by Apri refers to the moved file.
    tabella.Close();
    std::filesystem::rename(dbf, esterna / "PROVA.DBF");
    tabella.Open(esterna / "PROVA.DBF");
    TFM_FILTRO *f = Apri();
    // Set after Apri, which resets r. The form works on the same request, so the change still
    // counts when the condition is applied.
    r.file_esterno = true;
    r.cartella_file_esterno = QString::fromStdString(esterna.string());
    f->MEMO_FILTRO->setPlainText(QStringLiteral("QTA>4"));
    f->TB_APPLICAClick();
    f->ToolButton5Click();
    EXPECT_TRUE(services.prompts.calls.empty()) << services.prompts.texts().join("|").toStdString();
    EXPECT_TRUE(
        r.istruzione.contains(QStringLiteral("FROM [") + r.cartella_file_esterno + QStringLiteral("\\PROVA] ")));
    SqlConnection c;
    c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    // The connection needs the same outside folder that the statement names in its FROM.
    Imposta_connessione_filtro(c, r.cartella_file_esterno);
    SqlRowSet rs;
    ASSERT_TRUE(c.connect() && c.open(r.istruzione, rs, r.parametri)) << c.lastError().toStdString();
    EXPECT_EQ(Record_di(rs), (std::set<uint32_t>{1, 4}));
}

TEST_F(FiltroTest, EnterDrivesTheConditionFromListToListWithTheFocus)
{
    TFM_FILTRO *f = Apri();
    ASSERT_EQ(QApplication::focusWidget(), f->LBOX_DATI);
    EXPECT_EQ(ui::controlColor(f->LBOX_DATI), QColor(ui::kColorMoneyGreen));
    // Keys are sent without a target widget, so each press depends on the focus left by the one
    // before. The first Enter takes the entry already current in the list.
    test::press(nullptr, Qt::Key_Return); // CODICE
    ASSERT_EQ(QApplication::focusWidget(), f->LBOX_FILTRI);
    // A pick list is green while it has the focus, window-coloured after.
    EXPECT_EQ(ui::controlColor(f->LBOX_FILTRI), QColor(ui::kColorMoneyGreen));
    EXPECT_EQ(ui::controlColor(f->LBOX_DATI), QColor(ui::kColorWindow));
    test::press(nullptr, Qt::Key_Return); // ">"
    ASSERT_EQ(QApplication::focusWidget(), f->Editori->ED_DATO);
    test::type(nullptr, QStringLiteral("b"));
    test::press(nullptr, Qt::Key_F10); // swallowed: the form keeps its state
    test::press(nullptr, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->LBOX_AGGUINGE);
    test::press(nullptr, Qt::Key_Return); // AND
    EXPECT_EQ(QApplication::focusWidget(), f->LBOX_DATI);
    // The text ends with "AND " and the focus is back on the field list, ready for another
    // condition.
    EXPECT_EQ(f->MEMO_FILTRO->toPlainText(), QStringLiteral("CODICE>'b' AND "));
    EXPECT_TRUE(services.prompts.calls.empty());
}
