/*
 * Checks the form that lays out a printed list of table fields: which fields are ticked and in
 * what order, where each column lands on the page, and what text the finished report holds.
 * Ticking rows in dxTL_CAMPI fills dxTL_ORDINE, and that order is what Costruisci_lista turns into
 * report elements. Confirming builds the list, shows a preview and then a designer window, so the
 * fixture puts a counting device hook in place of the preview and arms a callback that closes the
 * modal window. Positions and widths are in millimetres.
 */
#include "admin/u_filtrosta.h"

#include "admin/filtri_fixture.h"
#include "admin/u_filtro.h"
#include "lib/archivi/sessione.h"
#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "support/ui_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QProcess>
#include <QTreeWidget>

#include <memory>

using namespace vorn;
using report::BandKind;

namespace {

class StampaTest : public test::FiltriTest
{
protected:
    void SetUp() override
    {
        test::FiltriTest::SetUp();
        // With this hook in place no preview window opens; each preview adds one to the count and
        // leaves its number of pages.
        vecchio = report::Report::setDeviceHook([this](report::Report &, const report::PageList &p, const QString &) {
            ++anteprime;
            pagine = p.pages.size();
            return true;
        });
    }
    void TearDown() override
    {
        if (FM_FILTROSTA)
            FM_FILTROSTA->close();
        test::pump();
        // The hook in use writes to this fixture's counters, so the former one goes back before
        // the object dies.
        report::Report::setDeviceHook(vecchio);
        test::FiltriTest::TearDown();
    }
    // Null filtrate prints the whole table, otherwise the rows of the filter. An empty colonne
    // means every column of the table. The request is rebuilt on each call, so changes a test
    // makes to r are lost here.
    TFM_FILTROSTA *Apri(SqlRowSet *filtrate = nullptr, std::vector<Colonna_griglia> colonne = {})
    {
        r = Richiesta_stampa();
        r.tabella = &tabella;
        r.colonne = colonne.empty() ? Colonne_tabella(tabella) : colonne;
        r.righe = filtrate;
        r.titolo = QStringLiteral("Archivio - PROVA  (PROVA)");
        TFM_FILTROSTA *f = TFM_FILTROSTA::Crea(nullptr, r);
        test::showActive(f);
        return f;
    }
    // Works as a toggle, through the same handler as a double click: a second call for the field
    // unticks it. Column 2 holds the field name in this list, whereas the print order list has it
    // in column 1.
    static void Spunta(TFM_FILTROSTA *f, const QString &campo)
    {
        for (int i = 0; i < f->dxTL_CAMPI->topLevelItemCount(); ++i)
            if (f->dxTL_CAMPI->topLevelItem(i)->text(2) == campo) {
                f->dxTL_CAMPI->setCurrentItem(f->dxTL_CAMPI->topLevelItem(i));
                f->dxTL_CAMPIDblClick();
                return;
            }
        ADD_FAILURE() << campo.toStdString();
    }
    static QStringList Ordine(TFM_FILTROSTA *f)
    {
        QStringList l;
        for (int i = 0; i < f->dxTL_ORDINE->topLevelItemCount(); ++i)
            l << f->dxTL_ORDINE->topLevelItem(i)->text(1);
        return l;
    }
    // " Confema la Lista": the modal window it opens is closed once seen;
    // true when it was the designer and the preview had already been shown.
    bool Conferma(TFM_FILTROSTA *f)
    {
        auto visto = std::make_shared<bool>(false);
        const int prima = anteprime;
        // Armed before the click, because ToolButton5Click does not return until the modal window
        // is closed. The callback keeps its own share of visto, so the flag stays valid whenever
        // it runs. The preview count must be exactly one higher by then, which proves the preview
        // came before the designer.
        test::driveModal({[this, visto, prima](QWidget *w) {
            *visto = dynamic_cast<report::DesignerWindow *>(w) != nullptr && anteprime == prima + 1;
            w->close();
        }});
        f->ToolButton5Click();
        test::pump();
        return *visto;
    }
    static const report::Element *Elemento(TFM_FILTROSTA *f, const QString &nome)
    {
        return f->RP_STAMPA().element(nome);
    }
    QString Testo_pdf(TFM_FILTROSTA *f)
    {
        const QString pdf = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf"));
        QString errore;
        EXPECT_TRUE(f->RP_STAMPA().writePdf(pdf, &errore)) << errore.toStdString();
        QProcess p;
        // The pdftotext program has to be on the path. -layout keeps columns side by side on their
        // line, which the check of the title order relies on, and the final - sends the text to
        // standard output. A program that fails to start makes waitForFinished return false, so
        // the test fails too.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    Richiesta_stampa r;
    report::Report::DeviceHook vecchio;
    int anteprime = 0;
    size_t pagine = 0;
};

} // namespace

TEST_F(StampaTest, TickOrderIsPrintOrderAndWidthsFollowTheFields)
{
    TFM_FILTROSTA *f = Apri();
    EXPECT_EQ(f->dxTL_CAMPI->topLevelItemCount(), tabella.FieldCount());
    for (const char *c : {"NOTA", "CODICE", "DESC", "QTA", "PREZZO", "DATA", "ATTIVO", "PESO"})
        Spunta(f, QString::fromUtf8(c));
    Spunta(f, QStringLiteral("CODICE")); // unticked and ticked again: to the end
    Spunta(f, QStringLiteral("CODICE"));
    EXPECT_EQ(Ordine(f), QStringList({"NOTA", "DESC", "QTA", "PREZZO", "DATA", "ATTIVO", "PESO", "CODICE"}));
    f->Costruisci_lista();

    // Widths follow the field size: DESC has 20 characters at 2.5 mm, which gives 50, while PREZZO
    // has 10 and PESO 4 at 2 mm, which gives 20 and 8. The date has a width of its own. ATTIVO was
    // ticked too but has no entry, being a logical field.
    struct Colonna
    {
        const char *campo;
        double larghezza;
        report::Align allineamento;
    } attese[] = {
        {"NOTA", 60, report::Align::Left},       {"DESC", 50, report::Align::Left},
        {"QTA", 12, report::Align::Right},       {"PREZZO", 20, report::Align::Right},
        {"DATA", 18.521, report::Align::Center}, {"PESO", 8, report::Align::Right},
        {"CODICE", 25, report::Align::Left},
    };
    // x is the space used so far, without the 3.704 mm margin. NOTA starts at 3.704 and uses 60;
    // DESC follows a gap of 1 at 64.704; QTA, after 60 + 1 + 50 and another gap, starts at
    // 115.704.
    double x = 0;
    for (const Colonna &c : attese) {
        const QString campo = QString::fromUtf8(c.campo);
        const report::Element *titolo = Elemento(f, QStringLiteral("LBS_") + campo);
        const report::Element *valore = Elemento(f, QStringLiteral("LBSDB_") + campo);
        ASSERT_TRUE(titolo && valore) << c.campo;
        const double spazio = x == 0 ? 0 : 1;
        EXPECT_NEAR(titolo->w, c.larghezza, 1e-9) << c.campo;
        EXPECT_NEAR(titolo->x, 3.704 + x + spazio, 1e-9) << c.campo;
        EXPECT_NEAR(titolo->y, 13.758, 1e-9) << c.campo;
        EXPECT_EQ(titolo->text, campo.toLower());
        EXPECT_EQ(valore->field, campo);
        EXPECT_EQ(valore->pipeline, QStringLiteral("PP_STAMPA"));
        EXPECT_EQ(valore->align, c.allineamento) << c.campo;
        EXPECT_EQ(valore->blankWhenZero, tabella.FieldType(tabella.FieldNum(c.campo)) == 'N');
        x += c.larghezza + spazio;
    }
    EXPECT_EQ(Elemento(f, QStringLiteral("LBS_ATTIVO")), nullptr); // logical fields are not printed
    // The seven widths add up to 193.521 and the six gaps to 6, so the row needs 199.521 and the
    // page stays upright.
    EXPECT_FALSE(f->RP_STAMPA().layout().landscape);               // one row within 201.877 mm
    EXPECT_EQ(Elemento(f, QStringLiteral("LBSLI_1")), nullptr);
    EXPECT_EQ(Elemento(f, QStringLiteral("LBI_INTESTAZIONEFILE"))->text,
              QStringLiteral(" LISTA ARCHIVIO - PROVA  (PROVA)"));
    // The measuring label is hidden and as wide as its own text.
    const report::Element *calcolo = Elemento(f, QStringLiteral("LBI_XCALCOLO"));
    ASSERT_NE(calcolo, nullptr);
    EXPECT_FALSE(calcolo->visible);
    EXPECT_NEAR(calcolo->w, f->RP_STAMPA().textWidthMm(calcolo->font, QStringLiteral("per calcolo lunghezza")), 1e-9);
}

TEST_F(StampaTest, ColumnsBeyondTheRowWrapAndRebuildingKeepsTheBands)
{
    TFM_FILTROSTA *f = Apri();
    // The caption grows to 180 characters, 9 repeated 20 times, so the title and not the
    // 6-character field decides the column width.
    r.colonne[2].didascalia = QStringLiteral("quantità ").repeated(20); // QTA: a very wide title
    f->close();
    // The new title is read when a new form is shown: wait for the old one to go.
    for (int i = 0; i < 50 && FM_FILTROSTA; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::pump();
    }
    ASSERT_EQ(FM_FILTROSTA, nullptr);
    // Created directly, because Apri would rebuild r and lose the wide caption.
    f = TFM_FILTROSTA::Crea(nullptr, r);
    test::showActive(f);
    for (const char *c : {"NOTA", "DESC", "CODICE", "QTA"})
        Spunta(f, QString::fromUtf8(c));
    for (int volta = 1; volta <= 2; ++volta) {
        f->Costruisci_lista();
        const report::Element *qta = Elemento(f, QStringLiteral("LBS_QTA"));
        ASSERT_NE(qta, nullptr);
        // The first three columns take 60 + 50 + 25 and two gaps, 137 mm. QTA does not fit after
        // them, so it goes back to the left margin, one row of 4.234 mm lower.
        EXPECT_NEAR(qta->x, 3.704, 1e-9);
        EXPECT_NEAR(qta->y, 13.758 + 4.234, 1e-9);
        EXPECT_NEAR(Elemento(f, QStringLiteral("LBSDB_QTA"))->y, 4.234, 1e-9);
        EXPECT_GT(qta->w, 2.0 * 6);
        EXPECT_TRUE(f->RP_STAMPA().layout().landscape);
        const report::Element *linea = Elemento(f, QStringLiteral("LBSLI_1"));
        ASSERT_NE(linea, nullptr);
        EXPECT_NEAR(linea->y, 4.234 + 4.5, 1e-9);
        EXPECT_NEAR(linea->w, 285.221, 1e-9);
        // Band heights grow at each build and are never reset.
        EXPECT_NEAR(f->RP_STAMPA().layout().band(BandKind::PageHeader)->height, 30.956 + 4 * volta, 1e-9);
        EXPECT_NEAR(f->RP_STAMPA().layout().band(BandKind::Detail)->height, 11.113 + 8 * volta, 1e-9);
        // The earlier columns were removed: one set of objects per field.
        EXPECT_EQ(f->RP_STAMPA().layout().band(BandKind::PageHeader)->elements.size(), 5u + 2 * 4);
        EXPECT_EQ(f->RP_STAMPA().layout().band(BandKind::Detail)->elements.size(), 4u + 1);
    }
}

TEST_F(StampaTest, ThePrintedListShowsTheChosenColumnsOfTheTableOrOfTheFilter)
{
    TFM_FILTROSTA *f = Apri();
    f->ToolButton5Click();
    EXPECT_EQ(services.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Selezionare almeno un campo da stampare.")});
    EXPECT_EQ(anteprime, 0);
    for (const char *c : {"DESC", "CODICE", "QTA"})
        Spunta(f, QString::fromUtf8(c));
    // The designer opens on the preview of the list.
    EXPECT_TRUE(Conferma(f));
    EXPECT_EQ(anteprime, 1);
    EXPECT_EQ(pagine, 1u);
    EXPECT_EQ(FM_FILTROSTA, f); // the dialog stays with its choices
    EXPECT_EQ(f->SB_INFO->simpleText(), QString());
    const QString testo = Testo_pdf(f);
    for (const char *atteso : {"GESTIONE ARCHIVI", "LISTA ARCHIVIO - PROVA", "desc", "codice", "qta", "vite", "chiodo",
                               "A001", "B002", "l'ago"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("nota A001"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("prezzo")));
    // Titles in tick order on one line.
    const int d = int(testo.indexOf(QStringLiteral("desc"))), c = int(testo.indexOf(QStringLiteral("codice"))),
              q = int(testo.indexOf(QStringLiteral("qta")));
    EXPECT_TRUE(d < c && c < q) << testo.toStdString();
    f->close();
    test::pump();
    EXPECT_EQ(FM_FILTROSTA, nullptr);

    // With a filter in use the list holds the filter result.
    SqlConnection conn;
    conn.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    Imposta_connessione_filtro(conn, {});
    SqlRowSet righe;
    ASSERT_TRUE(conn.connect() && conn.open(QStringLiteral("SELECT ROWID,CODICE,[DESC] FROM [") +
                                                Sessione_corrente().Area_1 + QStringLiteral("\\PROVA] WHERE QTA>=3"),
                                            righe))
        << conn.lastError().toStdString();
    // Here r.righe is set, so the rows come from the query, and the columns from the two pairs of
    // field name and caption.
    f = Apri(&righe, {{"CODICE", "Codice"}, {"DESC", "Descrizione"}});
    f->dxTL_CAMPISelezioneClick();
    EXPECT_EQ(Ordine(f), QStringList({"CODICE", "DESC"}));
    f->ToolButton1Click();
    EXPECT_TRUE(Ordine(f).isEmpty());
    Spunta(f, QStringLiteral("CODICE"));
    Spunta(f, QStringLiteral("DESC"));
    EXPECT_TRUE(Conferma(f));
    const QString filtrato = Testo_pdf(f);
    for (const char *atteso : {"A001", "A002", "B002"})
        EXPECT_TRUE(filtrato.contains(QString::fromUtf8(atteso))) << atteso << "\n" << filtrato.toStdString();
    // These codes belong to rows the query leaves out, so finding one would mean that the list was
    // printed from the whole table.
    for (const char *escluso : {"B001", "C001", "chiodo"})
        EXPECT_FALSE(filtrato.contains(QString::fromUtf8(escluso))) << escluso << "\n" << filtrato.toStdString();
}

TEST_F(StampaTest, TheSelBoxPutsTheFieldInThePrintOrder)
{
    TFM_FILTROSTA *f = Apri();
    // What a click on the row's box does: the check state of column 0 changes.
    auto box = [f](const QString &campo, Qt::CheckState stato) {
        for (int i = 0; i < f->dxTL_CAMPI->topLevelItemCount(); ++i)
            if (f->dxTL_CAMPI->topLevelItem(i)->text(2) == campo) {
                const QModelIndex ix = f->dxTL_CAMPI->model()->index(i, 0);
                f->dxTL_CAMPI->model()->setData(ix, stato, Qt::CheckStateRole);
                return;
            }
        ADD_FAILURE() << campo.toStdString();
    };
    box(QStringLiteral("NOTA"), Qt::Checked);
    Spunta(f, QStringLiteral("CODICE"));
    box(QStringLiteral("QTA"), Qt::Checked);
    EXPECT_EQ(Ordine(f), QStringList({"NOTA", "CODICE", "QTA"}));
    box(QStringLiteral("NOTA"), Qt::Unchecked);
    Spunta(f, QStringLiteral("QTA")); // the double click unticks a box-ticked row
    EXPECT_EQ(Ordine(f), QStringList({"CODICE"}));
    EXPECT_TRUE(Conferma(f));
    EXPECT_EQ(anteprime, 1);
    EXPECT_TRUE(services.prompts.calls.empty());
}

// As the keys and clicks arrive: Enter ticks and unticks the focused row, a
// click on the "Sel." heading ticks every row after the first's opposite,
// Esc closes the dialog.
TEST_F(StampaTest, EnterTheSelHeadingAndEsc)
{
    TFM_FILTROSTA *f = Apri();
    test::focusOn(f->dxTL_CAMPI);
    f->dxTL_CAMPI->setCurrentItem(f->dxTL_CAMPI->topLevelItem(1)); // DESC
    test::press(f->dxTL_CAMPI, Qt::Key_Return);
    test::pump();
    EXPECT_EQ(Ordine(f), QStringList({"DESC"}));
    EXPECT_EQ(f->dxTL_CAMPI->topLevelItem(1)->checkState(0), Qt::Checked);
    test::press(f->dxTL_CAMPI, Qt::Key_Return);
    test::pump();
    EXPECT_TRUE(Ordine(f).isEmpty());

    QHeaderView *testa = f->dxTL_CAMPI->header();
    const QPoint sel(testa->sectionViewportPosition(0) + testa->sectionSize(0) / 2, testa->height() / 2);
    test::windowClick(testa->viewport(), sel);
    test::pump();
    QStringList tutti;
    for (int i = 1; i <= tabella.FieldCount(); ++i)
        tutti << tabella.FieldName(i);
    // No row was ticked, so the first click ticks all, in field order. The first row is ticked by
    // then, so the second click clears them.
    EXPECT_EQ(Ordine(f), tutti);
    test::windowClick(testa->viewport(), sel);
    test::pump();
    EXPECT_TRUE(Ordine(f).isEmpty());

    test::press(f->dxTL_CAMPI, Qt::Key_Escape);
    test::pump();
    EXPECT_EQ(FM_FILTROSTA, nullptr);
}

// Without a device in between: the preview window, titled "Lista", comes up
// over the designer; closing it leaves the designer, and closing that the
// dialog with its choices.
TEST_F(StampaTest, TheDesignerOpensOnThePreviewTitledLista)
{
    // An empty hook lets the real preview window open; TearDown puts the former hook back in any
    // case.
    report::Report::setDeviceHook({});
    TFM_FILTROSTA *f = Apri();
    Spunta(f, QStringLiteral("DESC"));
    QString titolo, didascalia;
    bool sopra_disegnatore = false, disegnatore = false;
    // The preview opens on top of the designer, so it is handled first. The next callback is armed
    // before the preview closes, because the designer becomes the active modal window right after
    // that. Both run while ToolButton5Click is still waiting, so the captured locals are alive.
    test::driveModal({[&](QWidget *w) {
        titolo = w->windowTitle();
        sopra_disegnatore = dynamic_cast<report::DesignerWindow *>(w->parentWidget()) != nullptr;
        if (w->parentWidget())
            didascalia = w->parentWidget()->windowTitle();
        test::driveModal({[&](QWidget *d) {
            disegnatore = dynamic_cast<report::DesignerWindow *>(d) != nullptr;
            d->close();
        }});
        w->close();
    }});
    f->ToolButton5Click();
    test::pump();
    EXPECT_EQ(titolo, QStringLiteral("Lista"));
    EXPECT_EQ(didascalia, QStringLiteral("ReportBuilder"));
    EXPECT_TRUE(sopra_disegnatore);
    EXPECT_TRUE(disegnatore);
    EXPECT_EQ(FM_FILTROSTA, f);
    EXPECT_EQ(Ordine(f), QStringList({"DESC"}));
}
