// " Articoli - Importazione" from the main menu: the kinds and their
// fields, the checks of the first step, a CSV file read and mapped in the
// grid as the user types it, and the import with its closing message.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/u_menu.h"
#include "exchange/u_seartimport.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/scambio/import_articoli.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "support/griglie_prova.h"
#include "support/ui_helpers.h"

#include <QBrush>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the import form from the menu click to the written tables, against a small seeded archive
// and a CSV file in a temporary folder. The tests queue the answers to questions and file dialogs
// before the click that raises them, then judge the outcome from the recorded prompt texts, the
// form's pages, the grid and the tables read back. List windows are replaced through the global
// hooks, which each test puts back to empty straight after use. The seeded data decide the
// results: the one article, X1, carries the supplier initials CD, while the sheet holds X1 and a
// new code, Y1.
class MenuSeartimport : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Tabella articoli, stati;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The initials CD matter later: an import run with no initials chosen leaves X1 out
        // because it already belongs to a supplier.
        aggiungi(articoli, {{"CODICE", "X1"}, {"DESC", "DI CD"}, {"ZFORN", "CD"}});
        apriTabella(stati, QStringLiteral("TIPOSTMA"));
        aggiungi(stati, {{"CODICE", "K1"}, {"DESC", "CATEGORIA UNO"}});
        csv = cartella.filePath(QStringLiteral("articoli.csv"));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The header takes row 1, so the codes start at row 2, the number the tests type in
        // AE_RIGA. Three columns make C the last one that can be mapped. The local QFile closes
        // when SetUp returns, so the text is on disk before the form reads it.
        f.write("codice;descrizione;listino 8\n"
                "X1;vite;12,5\n"
                "Y1;dado|zincato;0\n");
    }
    void TearDown() override
    {
        // The pointer is null when a test stopped before the form came up. The form goes before
        // the menu that opened it, and both before the base fixture is torn down.
        if (FM_SEARTIMPORT)
            FM_SEARTIMPORT->close();
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        // Without a prompt the result is an empty string, so a comparison fails cleanly instead of
        // calling last() on an empty list.
        return t.isEmpty() ? QString() : t.last();
    }
    // The grid row of a field of the mapping.
    static int riga(TFM_SEARTIMPORT *f, const char *nome, int quale)
    {
        // Counts from 0 in the table's current order, to match the grid rows; Go() counts from 1,
        // hence the + 1 where the result is used as a record number. Name and QUALE must both
        // match. The walk moves the mapping's own cursor and leaves it on the row found, or at the
        // end when there is none.
        int n = 0;
        Tabella &t = f->Mappatura();
        for (t.GoTop(); !t.Eof(); t.Skip(), ++n)
            if (t.GetTrimString("NOME") == QLatin1String(nome) && t.GetInteger("QUALE") == quale)
                return n;
        return -1;
    }
    std::unique_ptr<TFM_MENU> menu;
    QTemporaryDir cartella;
    QString csv;
};

TEST_F(MenuSeartimport, SheetMappedInTheGridAndImported)
{
    menu->Clic_voce(QStringLiteral("SEARTIMPORT"));
    pump();
    TFM_SEARTIMPORT *f = FM_SEARTIMPORT;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Importazione"));
    ASSERT_EQ(f->CB_SELEZIONE->count(), 6);
    EXPECT_EQ(f->CB_SELEZIONE->itemText(4), QStringLiteral("Catalogo e solo aggiornamento Articoli"));
    EXPECT_FALSE(f->TB_IMPORTA->isVisible());
    // The layout is checked at the target screen's size, so the resize and its events have to come
    // before layoutFaults.
    f->resize(ui::kTargetScreen);
    pump();
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();

    // Initials the table lacks open its list, under its own caption.
    QString titolo_sigle;
    // The hook holds a reference to a local string, so it is emptied right after the one field
    // that needs it. Returning 0 stands for nothing chosen, which is why ED_ZFORN ends up empty.
    Ganci_lib().liste.lista = [&titolo_sigle](Tabella &, const Parametri_lista &p) {
        titolo_sigle = p.titolo;
        return 0;
    };
    enterField(f->ED_ZFORN, QStringLiteral("zz"));
    Ganci_lib().liste.lista = {};
    EXPECT_EQ(titolo_sigle, QStringLiteral(" Sigla Fornitore "));
    EXPECT_TRUE(f->ED_ZFORN->text().isEmpty());

    // The category typed and found; the kind "Catalogo" empties it.
    f->ED_CATEGORIA->setFocus();
    type(f->ED_CATEGORIA, QStringLiteral("k1"));
    // Moving the focus away is what makes the form look the category up; the lower case "k1" still
    // finds K1.
    f->ED_GRUPPO->setFocus();
    pump();
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LB_D_CATEGORIA"))->text(), QStringLiteral("CATEGORIA UNO"));
    f->CB_SELEZIONE->setCurrentIndex(1);
    EXPECT_TRUE(f->ED_CATEGORIA->text().isEmpty());
    EXPECT_FALSE(f->ED_CATEGORIA->isEnabled());
    EXPECT_TRUE(f->ED_ALIQUOTA->isEnabled());
    // The checks of the first step, in their order.
    f->TB_CONFClick();
    // Both the start row and the supplier initials are missing here, yet only the row is reported:
    // it is checked first. Filling it in below brings up the second refusal, as the kind is still
    // "Catalogo" and "zz" was cleared.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il N° Riga di Partenza dei Codici dal Foglio Excel."));
    f->AE_RIGA->setText(QStringLiteral("2"));
    f->TB_CONFClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer importare/aggiornare i dati nel catalogo bisogna\n"
                                       "selezionare la sigla fornitore."));
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_DATI);

    // A file that cannot be read: the message alone, the selections stay.
    f->CB_SELEZIONE->setCurrentIndex(0);
    {
        const QString guasto = cartella.filePath(QStringLiteral("guasto.xlsx"));
        QFile x(guasto);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("non un foglio");
        // Closed before the form opens it, so that the plain text under an .xlsx name is what gets
        // read.
        x.close();
        servizi.prompts.answers = {ui::IDYES};
        servizi.files.answers = {guasto};
        f->TB_CONFClick();
        pump();
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file."));
        EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_DATI);
    }

    // "Articoli": the question, the file, the mapping page.
    servizi.prompts.answers = {ui::IDYES};
    servizi.files.answers = {csv};
    f->AE_RIGA->setFocus();
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    // F10 in the row field has to do the same as the confirm button. sendEvent delivers at once,
    // so the event can live on the stack.
    QApplication::sendEvent(f->AE_RIGA, &f10);
    pump();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nSigla Fornitore selezionata : *** NESSUNA ***")))
        << ultimo().toStdString();
    ASSERT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_LISTA) << ultimo().toStdString();
    EXPECT_TRUE(f->TB_IMPORTA->isVisible());
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_EQ(f->DTL_ARTICOLI->model()->headerData(2, Qt::Horizontal).toString(),
              QStringLiteral("descrizione letta dal file Excel nella riga n° 2"));
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();
    // A section title: its caption cell in money green, the column cell plain.
    {
        int titolo = -1, n = 0;
        Tabella &t = f->Mappatura();
        // Once a title is found the loop still skips and increments n before its condition ends
        // it, so the index is kept in titolo and not taken from n.
        for (t.GoTop(); !t.Eof() && titolo < 0; t.Skip(), ++n)
            if (t.GetInteger("QUALE") == Campo_importazione::Titolo)
                titolo = n;
        ASSERT_GE(titolo, 0);
        const auto sfondo = [f, titolo](int colonna) {
            return f->DTL_ARTICOLI->model()->index(titolo, colonna).data(Qt::BackgroundRole).value<QBrush>().color();
        };
        EXPECT_EQ(sfondo(0), QColor(192, 220, 192));
        EXPECT_NE(sfondo(1), QColor(192, 220, 192));
        const auto grassetto = [f, titolo](int riga, int colonna) {
            return f->DTL_ARTICOLI->model()->index(riga, colonna).data(Qt::FontRole).value<QFont>().bold();
        };
        EXPECT_TRUE(grassetto(titolo, 0)) << "the caption of a title in bold type";
        EXPECT_FALSE(grassetto(titolo, 1));
        EXPECT_FALSE(grassetto(titolo + 1, 0)) << "a field row in plain type";
    }

    // Without the code mapped the import refuses.
    servizi.prompts.calls.clear();
    f->TB_IMPORTAClick();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nIl Codice Articolo non è stato associato")));
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_LISTA) << "the mapping stays";

    // The columns typed in the grid; a column beyond the sheet is refused.
    const int codice = riga(f, "CODICE", Campo_importazione::Articoli);
    const int desc = riga(f, "DESC", Campo_importazione::Articoli);
    const int listino = riga(f, "PREZZO_8", Campo_importazione::Listini);
    ASSERT_GE(codice, 0);
    ASSERT_GE(listino, 0);
    // The sheet ends at C, the third column, so the fourth, D, is refused; the message shows the
    // letter in upper case though it was typed in lower case.
    digitaCella(f->DTL_ARTICOLI, codice, QStringLiteral("COLONNA"), QStringLiteral("d"));
    EXPECT_EQ(ultimo(), QStringLiteral("Colonna D maggiore del consentito ( C )"));
    digitaCella(f->DTL_ARTICOLI, codice, QStringLiteral("COLONNA"), QStringLiteral("a"));
    digitaCella(f->DTL_ARTICOLI, desc, QStringLiteral("COLONNA"), QStringLiteral("b"));
    digitaCella(f->DTL_ARTICOLI, listino, QStringLiteral("COLONNA"), QStringLiteral("c"));
    Tabella &m = f->Mappatura();
    m.Go(uint32_t(desc + 1));
    EXPECT_EQ(m.GetTrimString("COLONNA"), QStringLiteral("B"));
    EXPECT_EQ(m.GetTrimString("DESC"), QStringLiteral("vite")) << "the sample of row 2";

    // The article tables are held exclusive for the run: while another
    // open has ARTICOLI, the opening asks, and giving up writes nothing.
    {
        Tabella aperta;
        apriTabella(aperta, QStringLiteral("ARTICOLI"));
        servizi.prompts.calls.clear();
        // Yes confirms the import, No gives up when ARTICOLI cannot be had exclusively. Exactly
        // two prompts show that the run stopped there, without retrying.
        servizi.prompts.answers = {ui::IDYES, ui::IDNO};
        f->TB_IMPORTAClick();
        pump();
        const QStringList testi = servizi.prompts.texts();
        ASSERT_EQ(testi.size(), 2) << testi.join('|').toStdString();
        EXPECT_TRUE(testi[1].contains(QStringLiteral("ARTICOLI"))) << testi[1].toStdString();
        EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_LISTA) << "the mapping stays";
        aperta.SetOrder(1);
        EXPECT_FALSE(aperta.Seek(QStringLiteral("Y1")));
    }

    // Confirmed: X1 belongs to CD and no initials are chosen, so it is
    // excluded; Y1 is new, its list 8 at 0 makes no LISTINI record.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_IMPORTAClick();
    pump();
    ASSERT_EQ(servizi.prompts.texts().size(), 2) << servizi.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(servizi.prompts.texts()[0].contains(QStringLiteral("Righe presenti nel foglio Excel selezionato : 2")));
    // The figures add up to the rows read: 1 new, 0 updated and 1 excluded out of 2.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIMPORTAZIONE TERMINATA.\n\nARTICOLI\n\nNuovi : 1\n"
                                       "Aggiornati : 0\n\nRIGHE ESCLUSE DALL'IMPORTAZIONE : 1"));
    Tabella articoli, listini;
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    articoli.SetOrder(1);
    ASSERT_TRUE(articoli.Seek(QStringLiteral("Y1")));
    // The sheet has "dado|zincato": the description is stored in capitals and ends before the bar.
    EXPECT_EQ(articoli.GetTrimString("DESC"), QStringLiteral("DADO"));
    ASSERT_TRUE(articoli.Seek(QStringLiteral("X1")));
    EXPECT_EQ(articoli.GetTrimString("DESC"), QStringLiteral("DI CD"));
    apriTabella(listini, QStringLiteral("LISTINI"));
    // X1's price of 12,5 writes nothing either, since its whole row was excluded.
    EXPECT_EQ(listini.RecCount(), 0u);
    EXPECT_TRUE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("__ART1.DBF"))));
    // Back to the selections.
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_DATI);
    EXPECT_TRUE(f->TB_CONF->isVisible());
}

// Emptied initials forget the supplier's codes too; the mapping reads the
// article tables shared, so another workstation holding them open does not
// stop it.
TEST_F(MenuSeartimport, EmptyInitialsForgetTheSupplierAndTheMappingReadsShared)
{
    Tabella artcasf, fornitor;
    apriTabella(artcasf, QStringLiteral("ARTCASF"));
    aggiungi(artcasf, {{"ZFORN", "CD"}, {"FORNITORE", "CASA DEL DADO"}});
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 7}, {"RAG_SOC", "FERRAMENTA SRL"}});
    menu->Clic_voce(QStringLiteral("SEARTIMPORT"));
    pump();
    TFM_SEARTIMPORT *f = FM_SEARTIMPORT;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    QStringList gruppi;
    for (const QGroupBox *g : f->findChildren<QGroupBox *>())
        gruppi << g->title();
    EXPECT_TRUE(gruppi.contains(QStringLiteral("Dati da aggiornare per i nuovi codici importati")))
        << gruppi.join('|').toStdString();
    ui::DescLabel *fornitore = f->LB_D_FORNITORE;

    enterField(f->ED_ZFORN, QStringLiteral("cd"));
    EXPECT_EQ(fornitore->text(), QStringLiteral("CASA DEL DADO"));
    // The two codes together name one supplier, so the description is checked only after the
    // second is entered.
    enterField(f->AE_MMCC, QStringLiteral("40"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->LB_D_MCSS->text(), QStringLiteral("FERRAMENTA SRL"));
    // Both codes blanked past the master field: no such supplier, the list.
    {
        int liste = 0;
        Ganci_lib().liste.fornitori = [&liste](Tabella &) {
            ++liste;
            return 0;
        };
        // setText empties the first code without entering the field, so the lookup comes from
        // AE_SSSS alone and the list opens once, not twice.
        f->AE_MMCC->setText(QString());
        enterField(f->AE_SSSS, QString());
        Ganci_lib().liste.fornitori = {};
        EXPECT_EQ(liste, 1);
        EXPECT_TRUE(f->LB_D_MCSS->text().isEmpty());
    }
    // The supplier is entered again so that the emptied initials below have codes and a
    // description to clear.
    enterField(f->AE_MMCC, QStringLiteral("40"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->LB_D_MCSS->text(), QStringLiteral("FERRAMENTA SRL"));
    enterField(f->ED_ZFORN, QString());
    EXPECT_TRUE(fornitore->text().isEmpty());
    EXPECT_TRUE(f->AE_MMCC->text().isEmpty());
    EXPECT_TRUE(f->AE_SSSS->text().isEmpty());
    EXPECT_TRUE(f->LB_D_MCSS->text().isEmpty());

    // ARTICOLI open elsewhere: the mapping page comes up after the
    // question alone.
    Tabella aperta;
    // Stays open to the end of the test. If the mapping asked for exclusive use, a second prompt
    // would follow the question and the count of 1 would fail.
    apriTabella(aperta, QStringLiteral("ARTICOLI"));
    f->AE_RIGA->setText(QStringLiteral("2"));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    servizi.files.answers = {csv};
    f->TB_CONFClick();
    pump();
    EXPECT_EQ(servizi.prompts.texts().size(), 1) << servizi.prompts.texts().join('|').toStdString();
    EXPECT_EQ(f->DX_DOCUMENTO->currentWidget(), f->dxTS_LISTA) << ultimo().toStdString();
}

} // namespace
