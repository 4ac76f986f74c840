// The recoding of an article from the main menu: the checks in their order
// with the focus back on the edit, the unknown code handed to the article
// list, the two confirmations, the change of code read back from the
// article, its price list, its deposit row and the document lines, the
// replacement in the documents only, and a code already in a table of the
// article refused before any write.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seartvca.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QLabel>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the article recoding form from the main menu and then reads the tables back to see which
// rows took the new code. SetUp writes article OLD'1, a second article ART2 and one row carrying
// OLD'1 in each of the price list, deposit and document line tables. The tests type into the form,
// queue answers for its confirmations, and compare the last message through ultimo and the stored
// fields through campo. Rows are found again by record number, since the code itself is what
// changes. TearDown has to drop the list hook before the form closes.
class MenuRicodifica : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    Tabella articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")},
        depositi{QStringLiteral("DEPOSITI")}, fatmov{QStringLiteral("FATMOV")}, bolmov{QStringLiteral("BOLMOV")},
        movdet{QStringLiteral("MOVDET")};
    // Record numbers returned by aggiungi. A search by code would miss a row once it is recoded,
    // while the record number still leads to the same row before and after.
    uint32_t r_old = 0, r_art2 = 0, r_lis = 0, r_dep = 0, r_fat = 0, r_bolm = 0, r_mov = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        // These handles stay open for the whole test while the form works on the same tables,
        // which is why campo refreshes before it reads.
        for (Tabella *t : {&articoli, &listini, &depositi, &fatmov, &bolmov, &movdet})
            apriTabella(*t, t->Nome());
        // The apostrophe runs through the whole test: each search, replacement and message has to
        // carry a quote character inside the code.
        r_old = aggiungi(articoli, {{"CODICE", QStringLiteral("OLD'1")}, {"DESC", QStringLiteral("VITE M6")}});
        r_art2 = aggiungi(articoli, {{"CODICE", QStringLiteral("ART2")}, {"DESC", QStringLiteral("VITE M8")}});
        r_lis = aggiungi(listini, {{"CODICE", QStringLiteral("OLD'1")}, {"PREZZO_8", 2.5}});
        r_dep = aggiungi(depositi, {{"CODICE", QStringLiteral("OLD'1")}, {"TIPO", QStringLiteral("A")}});
        r_fat = aggiungi(fatmov, {{"ARTICOLO", QStringLiteral("OLD'1")}, {"TIPO", QStringLiteral("A")}, {"QTA", 3}});
        // Same code but TIPO "M" where the other document lines have "A". This is the control row:
        // it must still read OLD'1 after the article has been recoded.
        r_bolm = aggiungi(bolmov, {{"ARTICOLO", QStringLiteral("OLD'1")}, {"TIPO", QStringLiteral("M")}});
        r_mov = aggiungi(movdet, {{"ARTICOLO", QStringLiteral("OLD'1")}, {"TIPO", QStringLiteral("A")}});
    }
    void TearDown() override
    {
        // The hook set by a test captures that test's local counter by reference, and the local is
        // gone by now. Clearing the hook first keeps the events of the closing form from calling
        // into it.
        Ganci_lib().liste.articoli = nullptr;
        if (FM_SEARTVCA)
            FM_SEARTVCA->close();
        pump();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        // With no message yet this gives an empty string, so a comparison fails with readable
        // text; last() must not be called on an empty list.
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    static QString campo(Tabella &t, uint32_t r, const char *f)
    {
        // Refresh comes before Go so that the value written by the form is read, not one held from
        // earlier. The table stays on record r afterwards, and callers may read further fields of
        // that row.
        t.Refresh();
        t.Go(r);
        return t.GetTrimString(f);
    }
};

} // namespace

TEST_F(MenuRicodifica, RecodesAnArticleAndReplacesItInDocuments)
{
    ASSERT_TRUE(m->Voce(QStringLiteral("SEARTVCA"))->isEnabled());
    m->Clic_voce(QStringLiteral("SEARTVCA"));
    pump();
    TFM_SEARTVCA *f = FM_SEARTVCA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral(" Articoli - Variazione codifica di un codice o sostituzione nei documenti"));
    EXPECT_EQ(f->CB_TIPO->currentText(), QStringLiteral("variazione della codifica di un codice"));
    EXPECT_EQ(f->LB_CODICENEW->text(), QStringLiteral("Nuova codifica"));
    EXPECT_FALSE(f->BTR_CODICENEW->isVisible());
    EXPECT_TRUE(f->CB_TIPO->hasFocus());
    EXPECT_EQ(f->BTR_CODICEINI->toolTip(), QStringLiteral("Ricerca Codice da variare"));
    EXPECT_EQ(f->BTR_CODICENEW->toolTip(), QStringLiteral("Ricerca Nuovo codice assegnato"));

    // F10 confirms from whichever field has the focus. With both codes blank the old code is asked
    // for first, and the focus moves to the field that needs it.
    press(f->CB_TIPO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il codice Articolo da variare"));
    EXPECT_TRUE(f->ED_CODICEOLD->hasFocus());

    // An unknown code opens the article list; nothing chosen empties it.
    int liste = 0;
    // Stands in for the article list. The return value is the record number of the chosen article,
    // 0 for none. The form passes the typed text in upper case: "zz" arrives as "ZZ".
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &p) {
        ++liste;
        EXPECT_EQ(p.codice, QStringLiteral("ZZ"));
        return 0;
    };
    enterField(f->ED_CODICEOLD, QStringLiteral("zz"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->ED_CODICEOLD->text(), QString());
    // Typed in lower case with blanks: found and written back as the code.
    enterField(f->ED_CODICEOLD, QStringLiteral(" old'1"));
    EXPECT_EQ(f->ED_CODICEOLD->text(), QStringLiteral("OLD'1"));
    EXPECT_EQ(f->Codice_vecchio(), QStringLiteral("OLD'1"));
    // Still 1: a code that is found does not open the list.
    EXPECT_EQ(liste, 1);

    press(f->ED_CODICENEW, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il codice Articolo da assegnare"));
    EXPECT_TRUE(f->ED_CODICENEW->hasFocus());
    enterField(f->ED_CODICENEW, QStringLiteral("OLD'1"));
    press(f->ED_CODICENEW, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile variare lo stesso codice."));
    // In mode 0 the new code is free text: an article's code is refused.
    enterField(f->ED_CODICENEW, QStringLiteral("art2 "));
    // The count has not moved, so leaving the new code's field looked nothing up. The clash with
    // ART2 comes out at F10.
    EXPECT_EQ(liste, 1);
    press(f->ED_CODICENEW, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNuova codifica già presente in Tabella.\n\nImpossibile "
                                       "proseguire."));
    EXPECT_EQ(f->ED_CODICEOLD->text(), QStringLiteral("OLD'1")); // no reset

    // No: nothing changes and the form stays as typed.
    enterField(f->ED_CODICENEW, QStringLiteral("NEW'1"));
    servizi.prompts.answers = {ui::IDNO};
    press(f->ED_CODICENEW, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nVARIAZIONE DELLA CODIFICA DI UN CODICE IN TUTTE LE "
                                       "TABELLE\n\nCodice da variare : OLD'1\nNuova codifica : NEW'1\n\nConfermi ?"));
    EXPECT_EQ(campo(articoli, r_old, "CODICE"), QStringLiteral("OLD'1"));
    EXPECT_EQ(f->ED_CODICENEW->text(), QStringLiteral("NEW'1"));

    // The fields still hold OLD'1 and NEW'1 from the refused run, so a second F10 with Yes queued
    // is enough to carry it out.
    servizi.prompts.answers = {ui::IDYES};
    press(f->ED_CODICENEW, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Operazione terminata."));
    EXPECT_EQ(campo(articoli, r_old, "CODICE"), QStringLiteral("NEW'1"));
    EXPECT_EQ(campo(articoli, r_old, "DESC"), QStringLiteral("VITE M6"));
    EXPECT_EQ(campo(listini, r_lis, "CODICE"), QStringLiteral("NEW'1"));
    // Read without another Go: the campo call just above left listini on r_lis. Reordering these
    // lines would read a different record.
    EXPECT_EQ(listini.GetDouble("PREZZO_8"), 2.5);
    EXPECT_EQ(campo(depositi, r_dep, "CODICE"), QStringLiteral("NEW'1"));
    EXPECT_EQ(campo(fatmov, r_fat, "ARTICOLO"), QStringLiteral("NEW'1"));
    EXPECT_EQ(campo(movdet, r_mov, "ARTICOLO"), QStringLiteral("NEW'1"));
    EXPECT_EQ(campo(bolmov, r_bolm, "ARTICOLO"), QStringLiteral("OLD'1")); // not an article line
    // The reset.
    EXPECT_EQ(f->ED_CODICEOLD->text(), QString());
    EXPECT_TRUE(f->Codice_vecchio().isEmpty());

    // Mode 1: the new code must be an article, resolved like the old one.
    f->CB_TIPO->setCurrentIndex(1);
    EXPECT_EQ(f->LB_CODICENEW->text(), QStringLiteral("Nuovo codice assegnato"));
    EXPECT_TRUE(f->BTR_CODICENEW->isVisible());
    enterField(f->ED_CODICEOLD, QStringLiteral("NEW'1"));
    // Answers with the record of ART2, so the incomplete "ART" is replaced by the code of the
    // chosen article.
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &p) {
        ++liste;
        EXPECT_EQ(p.codice, QStringLiteral("ART"));
        return int(r_art2);
    };
    enterField(f->ED_CODICENEW, QStringLiteral("ART"));
    EXPECT_EQ(f->ED_CODICENEW->text(), QStringLiteral("ART2"));
    // setText changes the text without leaving the field, so no lookup runs and the text no longer
    // matches the resolved article ART2. F10 has to notice the difference instead of using either
    // value.
    f->ED_CODICENEW->setText(QStringLiteral("ART3"));
    press(f->ED_CODICENEW, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il codice Articolo da assegnare in modo corretto."));
    f->ED_CODICENEW->setText(QStringLiteral("ART2"));
    servizi.prompts.answers = {ui::IDYES};
    // Counting the messages beforehand lets mid(prima) return just those of this run: the
    // confirmation, then the closing message.
    const int prima = int(servizi.prompts.texts().size());
    press(f->ED_CODICENEW, Qt::Key_F10);
    const QStringList testi = servizi.prompts.texts().mid(prima);
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi[0].startsWith(QStringLiteral(
        "ATTENZIONE !\n\nSOSTITUZIONE DI UN CODICE CON UN ALTRO GIA' ESISTENTE SOLO PER I DOCUMENTI\n\nCodice da "
        "variare : NEW'1\nNuovo codice assegnato : ART2\n\n\n--------------------\nNB\n")));
    EXPECT_TRUE(testi[0].endsWith(QStringLiteral("     - RIPRISTINO ORDINATO ARTICOLI\n--------------------\n\n"
                                                 "Confermi ?")));
    EXPECT_EQ(testi[1], QStringLiteral("ATTENZIONE ! Operazione terminata."));
    // Both lines held NEW'1 from the first recoding and now move to ART2.
    EXPECT_EQ(campo(fatmov, r_fat, "ARTICOLO"), QStringLiteral("ART2"));
    EXPECT_EQ(campo(movdet, r_mov, "ARTICOLO"), QStringLiteral("ART2"));
    // The articles and their own tables stay.
    EXPECT_EQ(campo(articoli, r_old, "CODICE"), QStringLiteral("NEW'1"));
    EXPECT_EQ(campo(articoli, r_art2, "CODICE"), QStringLiteral("ART2"));
    EXPECT_EQ(campo(listini, r_lis, "CODICE"), QStringLiteral("NEW'1"));
    EXPECT_EQ(campo(depositi, r_dep, "CODICE"), QStringLiteral("NEW'1"));
    // A finished run puts the form back to mode 0, although mode 1 was in use.
    EXPECT_EQ(f->CB_TIPO->currentIndex(), 0);
}

// A price list left by an earlier article with the new code: refused under
// the locks, nothing written.
TEST_F(MenuRicodifica, NewCodeInAPriceListIsRefused)
{
    // The price list has NEW1 but the article table does not. The check against the articles
    // therefore passes, and the clash is found later, after the confirmation has been answered.
    aggiungi(listini, {{"CODICE", QStringLiteral("NEW1")}});
    m->Clic_voce(QStringLiteral("SEARTVCA"));
    pump();
    TFM_SEARTVCA *f = FM_SEARTVCA;
    ASSERT_NE(f, nullptr);
    showActive(f);
    enterField(f->ED_CODICEOLD, QStringLiteral("OLD'1"));
    enterField(f->ED_CODICENEW, QStringLiteral("NEW1"));
    servizi.prompts.answers = {ui::IDYES};
    press(f->ED_CODICENEW, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNuova codifica già presente nelle Tabelle :\n\nLISTINI\n\n"
                                       "Impossibile proseguire."));
    // All three rows keep the old code: the refusal comes before the first write, so no table is
    // left recoded while another is not.
    EXPECT_EQ(campo(articoli, r_old, "CODICE"), QStringLiteral("OLD'1"));
    EXPECT_EQ(campo(listini, r_lis, "CODICE"), QStringLiteral("OLD'1"));
    EXPECT_EQ(campo(fatmov, r_fat, "ARTICOLO"), QStringLiteral("OLD'1"));
}
