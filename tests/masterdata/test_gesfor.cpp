// Suppliers: a new one gets the next free sub-account and its chart row,
// keeps its note lines, loads again by its code, hands the saved record back
// to a document, and cannot be deleted while a document of any year names it.

#include "anagrafiche_fixture.h"
#include "lib/tabelle_prova.h"

#include "masterdata/u_gesfor.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>

using namespace vorn;
using namespace vorn::test;

namespace {

class Fornitori : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        {
            Tabella aut{QStringLiteral("TAB_AUT")}, forn{QStringLiteral("FORNITOR")}, iso{QStringLiteral("TAB_ISO")};
            apriTabella(aut, QStringLiteral("TAB_AUT"));
            apriTabella(forn, QStringLiteral("FORNITOR"));
            apriTabella(iso, QStringLiteral("TAB_ISO"));
            aggiungi(iso, {{"CODICE", "IT"}, {"PAESE", "Italia"}});
            aggiungi(iso, {{"CODICE", "DE"}, {"PAESE", "Germania"}});
            aggiungi(aut, {{"AU_MCF1", 4001}, {"AU_PROMCF1", 12}, {"AU_MCF2", 4002}, {"AU_MCC1", 3001}});
            // Sub-account 13 was typed by hand some time ago.
            aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 13}, {"RAG_SOC", "Colorificio Bianchi"}});
        }
        apri();
    }
    void apri()
    {
        ui::openForm(FM_GESFOR);
        showActive(FM_GESFOR);
        f = FM_GESFOR;
    }
    void TearDown() override
    {
        if (FM_GESFOR)
            FM_GESFOR->close();
        AnagraficheFixture::TearDown();
    }
    // Types into a field and leaves it, as the user does.
    void digita(const char *nome, const QString &valore)
    {
        auto *e = child<QLineEdit>(f, nome);
        ASSERT_TRUE(e) << nome;
        focusOn(e);
        e->setText(valore);
        focusOn(f->CB_MMCC);
        pump();
    }
    bool cella(ui::WorkGrid *g, int riga, const QString &valore)
    {
        QAbstractItemModel *m = g->model();
        return m->setData(m->index(riga, g->columnByName(QStringLiteral("DBG_NOTNOTE"))), valore, Qt::EditRole);
    }
    QString stato() const { return f->SB_INFO->panelText(0); }

    TFM_GESFOR *f = nullptr;
};

} // namespace

TEST_F(Fornitori, NewSupplierGetsTheNextFreeSubAccountChartRowAndNotes)
{
    ASSERT_EQ(f->CB_MMCC->count(), 2);
    EXPECT_EQ(f->CB_MMCC->currentText(), QStringLiteral("4001"));
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 13"));
    f->CB_MMCC->setCurrentIndex(1);
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 1"));
    f->CB_MMCC->setCurrentIndex(0);
    EXPECT_FALSE(f->TB_CONF->isEnabled()); // no name yet

    digita("ED_RAG_SOC", QStringLiteral("  Ferramenta Rossi srl "));
    EXPECT_TRUE(f->TB_CONF->isEnabled());
    digita("ED_COD_PARTIV", QStringLiteral("01234567897"));
    digita("ED_LOCALITA", QStringLiteral("Bologna"));
    f->DBG_NOT->setFocus();
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_EQ(f->DBG_NOT->rowCount(), 1);
    EXPECT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Consegna il martedì")));
    f->DBG_NOT->goToRow(0, 0);
    press(f->DBG_NOT, Qt::Key_Return);
    ASSERT_EQ(f->DBG_NOT->rowCount(), 2);
    EXPECT_TRUE(cella(f->DBG_NOT, 1, QStringLiteral("Ordini via PEC")));
    f->Primo_campo()->setFocus();
    pump();
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // Back on a new entry: 13 and 14 are taken now.
    EXPECT_EQ(stato(), QStringLiteral(" Inserimento. Primo sottoconto disponibile n° 15"));

    Table forn, aut, piacon, note;
    forn.Open(anno("FORNITOR.DBF"));
    aut.Open(anno("TAB_AUT.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    note.Open(anno("FORNOTE.DBF"));
    ASSERT_EQ(forn.RecCount(), 2u);
    forn.Go(2);
    EXPECT_EQ(forn.GetLong("MMCC"), 4001);
    EXPECT_EQ(forn.GetLong("SSSS"), 14);
    EXPECT_EQ(forn.GetString("RAG_SOC").trimmed(), QStringLiteral("Ferramenta Rossi srl"));
    EXPECT_EQ(forn.GetString("COD_ALLEGA").trimmed(), QStringLiteral("S"));
    aut.Go(1);
    EXPECT_EQ(aut.GetLong("AU_PROMCF1"), 14);
    ASSERT_EQ(piacon.RecCount(), 1u);
    piacon.Go(1);
    EXPECT_EQ(piacon.GetLong("PC_MMCC"), 4001);
    EXPECT_EQ(piacon.GetLong("PC_SSSS"), 14);
    EXPECT_EQ(piacon.GetString("PC_DESCRIZ").trimmed(), QStringLiteral("Ferramenta Rossi srl"));
    ASSERT_EQ(note.RecCount(), 2u);
    note.Go(1);
    EXPECT_EQ(note.GetLong("SSSS"), 14);
    EXPECT_EQ(note.GetString("NOTE").trimmed(), QStringLiteral("Consegna il martedì"));

    // Typing the code loads the supplier with its notes; a change renames
    // the chart row and a removed note line is deleted.
    digita("AE_SSSS", QStringLiteral("14"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Ferramenta Rossi srl"));
    EXPECT_EQ(testo(f, "ED_LOCALITA"), QStringLiteral("Bologna"));
    EXPECT_FALSE(f->CB_MMCC->isEnabled());
    EXPECT_EQ(f->DBG_NOT->rowCount(), 2);
    EXPECT_TRUE(f->TB_DEL->isVisible());
    f->DBG_NOT->setFocus();
    f->DBG_NOT->goToRow(1, 0);
    press(f->DBG_NOT, Qt::Key_Delete); // marked
    f->Primo_campo()->setFocus();
    digita("ED_RAG_SOC", QStringLiteral("Ferramenta Rossi & C. srl"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    forn.Refresh();
    EXPECT_EQ(forn.RecCount(), 2u);
    piacon.Go(1);
    EXPECT_EQ(piacon.RecCount(), 1u);
    EXPECT_EQ(piacon.GetString("PC_DESCRIZ").trimmed(), QStringLiteral("Ferramenta Rossi & C. srl"));
    note.Go(2);
    EXPECT_TRUE(note.IsDeleted());
    note.Go(1);
    EXPECT_FALSE(note.IsDeleted());
}

TEST_F(Fornitori, TypedCodeAlreadyTakenAndResidenceChecks)
{
    digita("ED_RAG_SOC", QStringLiteral("Doppione"));
    // The existing 13 typed on a new entry loads it instead.
    digita("AE_SSSS", QStringLiteral("13"));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Colorificio Bianchi"));
    f->TB_PULIZIAClick();

    digita("ED_RAG_SOC", QStringLiteral("Utensili GmbH"));
    digita("ED_COD_FISCAL", QStringLiteral("DE123456789"));
    f->findChild<QComboBox *>(QStringLiteral("CB_PERSONA_FG"))->setCurrentIndex(5); // non-resident
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti non residenti."));
    scrivi(f, "ED_CODISO", QStringLiteral("IT"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti non residenti."));
    f->findChild<QComboBox *>(QStringLiteral("CB_PERSONA_FG"))->setCurrentIndex(2); // resident
    scrivi(f, "ED_CODISO", QStringLiteral("DE"));
    servizi.prompts.answers.push_back(ui::IDYES); // the foreign fiscal code, checked as an Italian one
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice ISO incongruente per soggetti residenti."));
    Table forn;
    forn.Open(anno("FORNITOR.DBF"));
    EXPECT_EQ(forn.RecCount(), 1u);
}

TEST_F(Fornitori, DeletionRefusedWhileAnyYearNamesIt)
{
    // 4001/13 ordered from in the previous year.
    {
        Tabella ordfor{QStringLiteral("ORDFOR")}, catalogo{QStringLiteral("TABM2")};
        ordfor.Imposta_nome(QStringLiteral("ORDFOR"));
        ASSERT_TRUE(Apri_archivi(false, {&ordfor}, {QStringLiteral("ORDFOR")}, catalogo, true,
                                 AreaDiLavoro::q(area->anni.at(0))));
        aggiungi(ordfor, {{"NUMERO", 1}, {"DATA", QDate(2024, 6, 3)}, {"MMCC", 4001}, {"SSSS", 13}});
    }
    digita("AE_SSSS", QStringLiteral("13"));
    ASSERT_TRUE(f->Record_caricato);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nFornitore presente in ordini fornitori (2024).\n\n"
                                       "Impossibile eliminarlo."));
    Table forn;
    forn.Open(anno("FORNITOR.DBF"));
    forn.Go(1);
    EXPECT_FALSE(forn.IsDeleted());
    forn.Close();

    // A supplier nobody names goes, with its chart row and notes.
    f->TB_PULIZIAClick();
    digita("ED_RAG_SOC", QStringLiteral("Vernici Verdi"));
    f->DBG_NOT->setFocus();
    press(f->DBG_NOT, Qt::Key_Return);
    EXPECT_TRUE(cella(f->DBG_NOT, 0, QStringLiteral("Solo contanti")));
    f->Primo_campo()->setFocus();
    // No VAT number nor fiscal code: asked, and confirmed.
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Partita Iva e/o il Codice Fiscale del Fornitore non è "
                                       "stata specificata.\n\nSi è sicuri di confermare i dati ?"));
    digita("AE_SSSS", QStringLiteral("14"));
    ASSERT_TRUE(f->Record_caricato);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
    Table piacon, note;
    forn.Open(anno("FORNITOR.DBF"));
    piacon.Open(anno("PIACON.DBF"));
    note.Open(anno("FORNOTE.DBF"));
    forn.Go(2);
    EXPECT_TRUE(forn.IsDeleted());
    piacon.Go(1);
    EXPECT_TRUE(piacon.IsDeleted());
    note.Go(1);
    EXPECT_TRUE(note.IsDeleted());
}

TEST_F(Fornitori, HandOverGivesTheSavedRecordBack)
{
    f->close();
    pump();
    apri();
    int salvato = 0;
    f->Rec_da_caricare = -1;
    f->Salvato = [&salvato](int r) { salvato = r; };
    digita("ED_RAG_SOC", QStringLiteral("Idraulica Neri"));
    digita("ED_COD_FISCAL", QStringLiteral("NRIGNN70A01D704M"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(salvato, 2);
    EXPECT_FALSE(f->Record_caricato); // a fresh entry, the form stays open
    ASSERT_TRUE(FM_GESFOR);

    // Shown again with a record asked by a document.
    f->close();
    pump();
    ui::openForm(FM_GESFOR);
    FM_GESFOR->Rec_da_caricare = 1;
    f = FM_GESFOR;
    f->Carica_scheda_fornitore(1);
    EXPECT_EQ(testo(f, "ED_RAG_SOC"), QStringLiteral("Colorificio Bianchi"));
    EXPECT_TRUE(f->In_modifica());
}
