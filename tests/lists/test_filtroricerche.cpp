// The advanced filter dialog: what each pick and each typed value adds to
// the condition, the check by the SQL engine, and the sort positions.

#include "liste_fixture.h"
#include "lists/u_filtroricerche.h"
#include "platform/ui/controls.h"

#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// Builds a small PROVA table in the work area and drives the filter dialog on it through its
// public methods, the way clicks would. A condition grows in steps: campo() picks a field,
// operatore() an operator, then Inserisci_valore() appends the literal. Applica_condizione()
// checks the text and fills Condizione_where, and Conferma() writes the finished clauses into
// memo. The dialog holds plain pointers to tabella and memo, so both have to outlive it.
class Filtro : public ListeFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because it creates the work area whose folder is read on the next
        // line.
        ListeFixture::SetUp();
        const std::filesystem::path dir = area->anno();
        Table t;
        t.CreateNew(dir / "PROVA.DBF");
        // Types and widths matter to the expected literals: a blank NOME becomes SPACE(20) from
        // its width of 20, and PREZZO values are rounded to its 2 decimals.
        t.CreateField(QStringLiteral("NOME"), 'C', 20);
        t.CreateField(QStringLiteral("QTA"), 'N', 5);
        t.CreateField(QStringLiteral("PREZZO"), 'N', 8, 2);
        t.CreateField(QStringLiteral("DATA"), 'D', 8);
        t.CreateField(QStringLiteral("ATTIVO"), 'L', 1);
        t.CreateExec();
        tabella.Open(dir / "PROVA.DBF");
        dialogo = std::make_unique<TFM_FILTRORICERCHE>(nullptr);
        dialogo->Tabella_lista = &tabella;
        dialogo->Memo_ritorno = &memo;
        // The order of these calls fixes the row numbers that Cambia_posizione() takes: 0 is nome,
        // 1 quantità, 2 prezzo.
        dialogo->Aggiungi_ordine(QStringLiteral("nome"), QStringLiteral("UPPER(NOME)"));
        dialogo->Aggiungi_ordine(QStringLiteral("quantità"), QStringLiteral("QTA"));
        dialogo->Aggiungi_ordine(QStringLiteral("prezzo"), QStringLiteral("PREZZO"));
        ASSERT_TRUE(dialogo->Prepara());
    }
    void TearDown() override
    {
        // The dialog goes before the table it points to. The table is closed here because it was
        // opened directly, not through apri(), so the base does not know of it, and the base then
        // drops the work area.
        dialogo.reset();
        tabella.Close();
        ListeFixture::TearDown();
    }
    void campo(const char *nome)
    {
        const auto trovati = dialogo->LBOX_CAMPI->findItems(QString::fromLatin1(nome), Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1);
        // LBOX_CAMPI holds the bare names and LBOX_DATI runs parallel to it, so the row found in
        // one is selected in the other.
        dialogo->LBOX_DATI->setCurrentRow(dialogo->LBOX_CAMPI->row(trovati[0]));
        dialogo->Scegli_campo();
    }
    void operatore(const char *inizio)
    {
        // Matches by prefix and takes the first hit, so a prefix shared by several entries picks
        // the one listed first.
        const auto trovati = dialogo->LBOX_FILTRI->findItems(QString::fromUtf8(inizio), Qt::MatchStartsWith);
        ASSERT_FALSE(trovati.isEmpty()) << inizio;
        dialogo->LBOX_FILTRI->setCurrentItem(trovati[0]);
        dialogo->Scegli_operatore();
    }
    QString condizione() const { return dialogo->MEMO_FILTRO->toPlainText(); }
    QString posizioni() const
    {
        QStringList p;
        // A row without a position gives an empty text, so "2,,1" means the first order is second,
        // the third is first and the middle one is unused.
        for (int r = 0; r < dialogo->dxTL_ORDINE->topLevelItemCount(); ++r)
            p << dialogo->dxTL_ORDINE->topLevelItem(r)->text(0);
        return p.join(QLatin1Char(','));
    }

    Tabella tabella{QStringLiteral("PROVA")};
    QPlainTextEdit memo;
    std::unique_ptr<TFM_FILTRORICERCHE> dialogo;
};

} // namespace

TEST_F(Filtro, ValuesGoInAsLiteralsOfTheirFieldsType)
{
    struct Caso
    {
        const char *campo, *operatore;
        // Null for the numeric fields: a pointer to member must match the member's declared type
        // exactly, so AE_DATOINT and AE_DATOVAL are chosen by field name in the loop instead.
        QWidget *TFM_FILTRORICERCHE::*box;
        const char *testo;
        const char *atteso;
    };
    // The quote in L'ANGOLO is doubled, two blanks stand for a field full of spaces, and 3,456 is
    // read with a decimal comma, rounded to 3.46 and written with a point.
    const Caso casi[] = {
        {"NOME", "=", &TFM_FILTRORICERCHE::ED_DATO, "L'ANGOLO", "NOME='L''ANGOLO'"},
        {"NOME", "<>", &TFM_FILTRORICERCHE::ED_DATO, "  ", "NOME<>SPACE(20)"},
        {"NOME", "LK", &TFM_FILTRORICERCHE::ED_DATO, "%ROSSI%", "NOME LIKE '%ROSSI%'"},
        {"QTA", ">=", nullptr, "12", "QTA>=12"},
        {"PREZZO", "<", nullptr, "3,456", "PREZZO<3.46"},
    };
    for (const Caso &c : casi) {
        // Starts from an empty condition; otherwise the next case would be appended to the
        // previous one.
        dialogo->Pulisci();
        campo(c.campo);
        operatore(c.operatore);
        QWidget *box = c.box ? (*dialogo).*c.box
                             : (QString::fromLatin1(c.campo) == QLatin1String("QTA")
                                    ? static_cast<QWidget *>(dialogo->AE_DATOINT)
                                    : static_cast<QWidget *>(dialogo->AE_DATOVAL));
        ASSERT_FALSE(box->isHidden()) << c.campo;
        static_cast<QLineEdit *>(box)->setText(QString::fromUtf8(c.testo));
        EXPECT_TRUE(dialogo->Inserisci_valore(box));
        EXPECT_EQ(condizione(), QString::fromUtf8(c.atteso));
        // Once the value is in, its box is hidden again and the connector list stands on AND,
        // ready for another term.
        EXPECT_TRUE(box->isHidden());
        EXPECT_EQ(dialogo->LBOX_AGGUINGE->currentItem()->text(), QStringLiteral("AND"));
    }
    // A text value stands as typed, lower case kept.
    dialogo->Pulisci();
    campo("NOME");
    operatore("LK");
    ASSERT_FALSE(dialogo->ED_DATO->isHidden());
    type(dialogo->ED_DATO, QStringLiteral("%rossi%"));
    EXPECT_TRUE(dialogo->Inserisci_valore(dialogo->ED_DATO));
    EXPECT_EQ(condizione(), QStringLiteral("NOME LIKE '%rossi%'"));
    // A logical field offers no operator.
    dialogo->Pulisci();
    campo("ATTIVO");
    EXPECT_EQ(dialogo->LBOX_FILTRI->count(), 0);
    // Picking the field leaves the condition empty too, so no half-written term remains.
    EXPECT_EQ(condizione(), QString());
}

TEST_F(Filtro, DatesAreCompletedOrRefused)
{
    campo("DATA");
    // This operator is complete in itself: the condition is finished without any value box.
    operatore("N ");
    EXPECT_EQ(condizione(), QStringLiteral("DATA IS NULL"));
    // Row 1 is OR; it has to be chosen before the next field so that it lands between the two
    // terms.
    dialogo->LBOX_AGGUINGE->setCurrentRow(1);
    dialogo->Scegli_connettore();
    campo("DATA");
    operatore(">");
    // A well-formed date that is not in the calendar is refused, and the condition keeps waiting
    // for its value.
    dialogo->ME_DATO->setDateText(QStringLiteral("31.02.2024"));
    EXPECT_FALSE(dialogo->Inserisci_valore(dialogo->ME_DATO));
    // Only the separators of the mask are left, which counts as no date at all and gets a message
    // of its own.
    dialogo->ME_DATO->setDateText(QStringLiteral("  .  .    "));
    EXPECT_FALSE(dialogo->Inserisci_valore(dialogo->ME_DATO));
    // A two-digit year, padded with blanks to the mask's ten characters, is completed: 24 becomes
    // 2024.
    dialogo->ME_DATO->setDateText(QStringLiteral("01.02.24  "));
    EXPECT_TRUE(dialogo->Inserisci_valore(dialogo->ME_DATO));
    EXPECT_EQ(condizione(), QStringLiteral("DATA IS NULL OR DATA>'01.02.2024'"));
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("ATTENZIONE ! 31.02.2024 non è una data valida"),
                                       QStringLiteral("ATTENZIONE ! Specificare una data")}));
    EXPECT_TRUE(dialogo->Applica_condizione());
    // The brackets keep the OR together should anything be joined to the clause.
    EXPECT_EQ(dialogo->Condizione_where, QStringLiteral("WHERE (DATA IS NULL OR DATA>'01.02.2024') "));
}

TEST_F(Filtro, FunctionsNestAroundTheNextCharacterField)
{
    dialogo->LBOX_ALTRO->setCurrentRow(5); // UPPER(°)
    dialogo->Scegli_funzione();
    dialogo->LBOX_ALTRO->setCurrentRow(7); // TRIM(°) inside it
    dialogo->Scegli_funzione();
    campo("NOME");
    // The ° marks where the next pick goes: UPPER(°) becomes UPPER(TRIM(°)), and the field then
    // takes the inner mark.
    EXPECT_EQ(condizione(), QStringLiteral("UPPER(TRIM(NOME))"));
    operatore("=");
    static_cast<QLineEdit *>(dialogo->ED_DATO)->setText(QStringLiteral("ROSSI"));
    dialogo->Inserisci_valore(dialogo->ED_DATO);
    EXPECT_TRUE(dialogo->Applica_condizione());
}

TEST_F(Filtro, SortPositionsRenumberAndConfirmingWritesTheClauses)
{
    dialogo->MEMO_FILTRO->setPlainText(QStringLiteral("QTA>1"));
    ASSERT_TRUE(dialogo->Applica_condizione());
    // Each call toggles a row: one without a position gets the next free number, one that has a
    // position loses it. Row 2 becomes 1 and row 0 becomes 2.
    dialogo->Cambia_posizione(2);
    dialogo->Cambia_posizione(0);
    EXPECT_EQ(posizioni(), QStringLiteral("2,,1"));
    dialogo->Cambia_posizione(2); // removing the first renumbers the second
    EXPECT_EQ(posizioni(), QStringLiteral("1,,"));
    dialogo->Cambia_posizione(1);
    EXPECT_EQ(posizioni(), QStringLiteral("1,2,"));
    dialogo->Conferma();
    // The orders are written by position, not by row. The where clause already ends in a space and
    // another follows it before the line break.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("WHERE (QTA>1)  \nORDER BY UPPER(NOME),QTA"));
}

// A column on DESC sorts by the bracketed name, DESC being a word of SQL.
TEST_F(Filtro, TheDescriptionSortsByItsBracketedName)
{
    dialogo->Aggiungi_ordine(QStringLiteral("descrizione"), QStringLiteral("UPPER(DESC)"));
    dialogo->MEMO_FILTRO->setPlainText(QStringLiteral("QTA>1"));
    ASSERT_TRUE(dialogo->Applica_condizione());
    // The order added last is row 3. It is picked first, so it leads the ORDER BY although it
    // stands below quantità.
    dialogo->Cambia_posizione(3);
    dialogo->Cambia_posizione(1);
    dialogo->Conferma();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("WHERE (QTA>1)  \nORDER BY UPPER([DESC]),QTA"));
}

TEST_F(Filtro, ConfirmingWithoutPositionsGivesTheWhereClauseAlone)
{
    dialogo->MEMO_FILTRO->setPlainText(QStringLiteral("  "));
    EXPECT_FALSE(dialogo->Applica_condizione());
    // Inside the brackets of the where clause this text would close them itself and start another
    // statement, so it must be refused as a wrong filter.
    dialogo->MEMO_FILTRO->setPlainText(QStringLiteral("NOME = 'A'); DROP TABLE X; --"));
    EXPECT_FALSE(dialogo->Applica_condizione());
    dialogo->MEMO_FILTRO->setPlainText(QStringLiteral("NOME='A'"));
    ASSERT_TRUE(dialogo->Applica_condizione());
    dialogo->Conferma();
    // With no position given there is neither a line break nor an ORDER BY.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("WHERE (NOME='A')  "));
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("ATTENZIONE ! Nessun filtro impostato."),
                                       QStringLiteral("ATTENZIONE ! Il Filtro è errato.")}));
}

TEST_F(Filtro, TheDialogStaysOnTopAndCannotBeResized)
{
    EXPECT_TRUE(dialogo->windowFlags() & Qt::WindowStaysOnTopHint);
    // Equal minimum and maximum sizes are what fixes the window, so the user cannot shrink it and
    // it has to fit the bounds below as it is.
    EXPECT_EQ(dialogo->minimumSize(), dialogo->maximumSize());
    EXPECT_LE(dialogo->width(), 1366);
    EXPECT_LE(dialogo->height(), 768);
}
