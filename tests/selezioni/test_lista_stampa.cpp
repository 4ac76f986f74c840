// The list-and-print frame on a small list of its own (packaging types from
// a code on): F10 shows the grid with the result commands, TB_PRINT prints
// what it shows with the heading labels, F4 goes back to the selection, F9
// prints at once and ends in the reset; a failed check, a failed statement
// and an empty result each with their message; the grid exported.

#include "selezioni/lista_selezione.h"
#include "selezioni/lista_stampa.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Drives the list-and-print frame from key press to grid, print or message through a minimal
// derived form. The form fills in the frame's hooks: opening the tables, checking the input,
// building the statement with its bound values, giving the heading labels. The environment around
// it fills IMBALLI before showing the form and collects the messages and printed texts. The tests
// press keys or click buttons, pump, then read widgets, last message and prints. The failure
// wording by kind is tested without a form, on a connection whose statement has just failed.
class Lista_prova : public Lista_stampa
{
public:
    explicit Lista_prova(const QString &modello)
        : Lista_stampa(nullptr,
                       {.nome = QStringLiteral("FM_PROVA"),
                        .titolo = QStringLiteral(" Prova"),
                        .esegui = QStringLiteral(" F10 - Visualizza")},
                       {.modello = modello,
                        .stampa = QStringLiteral(" F9 - Stampa"),
                        .attesa = QStringLiteral(" Selezione Imballi in corso ..."),
                        .titolo_excel = QStringLiteral("Lista Imballi")})
    {
        ED_DA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DA"), 3);
        Riga(QStringLiteral("Dal codice"), {ED_DA, Image4});
        // The field names must be among those Istruzione selects. PREZZO and GIAINI are selected
        // too but get no column, so the result is wider than the grid.
        std::vector<ui::GridColumn> colonne{
            Colonna_lista(QStringLiteral("DBG_LIS"), "CODICE", QStringLiteral("Codice"), 0, 'C', 60),
            Colonna_lista(QStringLiteral("DBG_LIS"), "IMBALLO", QStringLiteral("Descrizione"), 0, 'C', 200),
            Colonna_lista(QStringLiteral("DBG_LIS"), "GIACENZA", QStringLiteral("Giacenza"), 0, 'N', 80)};
        QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
        auto lista = std::make_unique<Lista_selezione>(v->parentWidget(), QStringLiteral("DBG_LIS"), std::move(colonne),
                                                       std::vector<ui::GridBand>{});
        // The grid has to go into the layout before the next line: once lista is moved into
        // Imposta_griglia it must not be read here again.
        v->addWidget(lista->griglia);
        Imposta_griglia(std::move(lista), v->parentWidget());
        resize(900, 600);
    }
    bool formShow() override
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        // A failed open returns before the reset, so Azzera_variabili runs only after the tables
        // have opened.
        if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true))
            return false;
        Azzera_variabili();
        return true;
    }
    QWidget *Primo_campo() const override { return ED_DA; }
    bool Controlli() override
    {
        // XX is the one input refused, which lets a test reach the failed-check path by typing it.
        // Returning false also leaves the focus on the field to correct.
        if (ED_DA->text() != QStringLiteral("XX"))
            return true;
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione codici errata."));
        ED_DA->setFocus();
        return false;
    }
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override
    {
        // The typed code is a lower bound and the order is by code: with B1, C1 and F1 stored, C1
        // gives C1 then F1, and ZZ gives no rows.
        sql = QStringLiteral(
            "SELECT CODICE, IMBALLO, GIACENZA, PREZZO, GIAINI FROM IMBALLI WHERE CODICE>=?1 ORDER BY CODICE");
        // Swaps a real column for one IMBALLI does not have, so the statement fails when opened
        // instead of coming back empty.
        if (rotta)
            sql.replace(QStringLiteral("GIACENZA"), QStringLiteral("NESSUNA"));
        // The first element is bound to ?1, so the typed text never becomes part of the statement
        // itself.
        valori = {SqlValue::text(ED_DA->text().toStdString())};
    }
    // The text is read from the field at the time of the call: with C1 typed it gives "Dal codice
    // : C1", which the first test looks for in the print.
    std::vector<std::pair<QString, QString>> Etichette() const override
    {
        return {{QStringLiteral("LBS_INTE1"), QStringLiteral("Dal codice : ") + ED_DA->text()}};
    }
    ui::CodeEdit *ED_DA = nullptr;
    // To be set before the key is pressed, because Istruzione reads it while building the
    // statement.
    bool rotta = false;
};

struct Lista_ambiente
{
    // Members are built in this order and destroyed in reverse: the form goes first, while area,
    // prompts and print folder still exist. cartella must stay ahead of stampe, whose initialiser
    // reads its path.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<Lista_prova> f;

    explicit Lista_ambiente(const QString &modello = QStringLiteral("Imballi - Lista.RTM"))
    {
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Tabella imballi;
        apriTabella(imballi, QStringLiteral("IMBALLI"));
        aggiungi(imballi, {{"CODICE", QStringLiteral("B1")}, {"IMBALLO", QStringLiteral("Bancale")}, {"GIACENZA", 4}});
        aggiungi(imballi, {{"CODICE", QStringLiteral("C1")}, {"IMBALLO", QStringLiteral("Cassa")}, {"GIACENZA", 7}});
        aggiungi(imballi, {{"CODICE", QStringLiteral("F1")}, {"IMBALLO", QStringLiteral("Fusto")}, {"GIACENZA", 2}});
        // Created in the body rather than as an initialiser, so the model folder is set and the
        // three rows are stored before the form is shown.
        f = std::make_unique<Lista_prova>(modello);
        f->show();
        pump();
    }
    // Returns an empty string when no prompt has appeared, so assertions can use it as their
    // failure text at any point.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    int righe_griglia() const { return f->Lista()->griglia->gridModel()->rowCount(); }
};

} // namespace

TEST(ListaStampa, F10ShowsTheResultAndF4GoesBackToTheSelection)
{
    Lista_ambiente a;
    Lista_prova &f = *a.f;
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    EXPECT_FALSE(f.TB_EXCEL->isVisible());
    enterField(f.ED_DA, QStringLiteral("C1"));
    press(f.ED_DA, Qt::Key_F10);
    pump();
    // A hard stop with the last message as explanation, since the checks below need a result to
    // look at.
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget()->objectName(), QStringLiteral("dxTS_LISTA"));
    EXPECT_FALSE(f.TB_CONF->isVisible());
    EXPECT_FALSE(f.TB_STAMPA->isVisible());
    EXPECT_TRUE(f.TB_PRINT->isVisible());
    EXPECT_TRUE(f.TB_EXCEL->isVisible());
    ASSERT_EQ(a.righe_griglia(), 2);
    // Row and column count from 0: row 1 is F1, after C1, and column 1 is Descrizione, hence
    // Fusto.
    const QModelIndex cella = f.Lista()->griglia->gridModel()->index(1, 1);
    EXPECT_EQ(cella.data().toString().trimmed(), QStringLiteral("Fusto"));

    // The shown result printed, the grid still there.
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(a.stampe.testi.at(0).contains(QStringLiteral("Dal codice : C1")));
    EXPECT_TRUE(a.stampe.testi.at(0).contains(QStringLiteral("Fusto")));
    // B1 sorts before C1, so finding Bancale would mean the print ignored the selection.
    EXPECT_FALSE(a.stampe.testi.at(0).contains(QStringLiteral("Bancale")));
    EXPECT_TRUE(f.Risultato());

    // The grid exported as shown.
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("imballi.xlsx"));
    // The answer has to be queued before the click, because the file request is answered from it
    // while the export runs.
    a.servizi.files.answers = {file};
    f.TB_EXCEL->click();
    pump();
    EXPECT_TRUE(QFileInfo::exists(file));

    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    // The list page is taken out of the tabs, not just left: only the selection page remains.
    EXPECT_EQ(f.DX_DOCUMENTO->count(), 1);
    EXPECT_TRUE(f.TB_CONF->isVisible());
    EXPECT_TRUE(f.TB_STAMPA->isVisible());
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    EXPECT_TRUE(f.ED_DA->text().isEmpty());
}

TEST(ListaStampa, F9PrintsAtOnceAndEveryFailureEndsInTheSelection)
{
    Lista_ambiente a;
    Lista_prova &f = *a.f;
    enterField(f.ED_DA, QStringLiteral("F1"));
    press(f.ED_DA, Qt::Key_F9);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(a.stampe.testi.at(0).contains(QStringLiteral("Fusto")));
    // Unlike TB_PRINT, which keeps the shown result, F9 leaves no result behind and empties the
    // field.
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(f.ED_DA->text().isEmpty());

    // Each case stops at a different stage. XX is refused by Controlli before any statement; ZZ
    // runs but lies beyond the last code, F1; A would match all three rows, so its failure comes
    // from rotta alone.
    const struct
    {
        const char *da;
        bool rotta;
        const char *messaggio;
    } casi[] = {{"XX", false, "ATTENZIONE ! Selezione codici errata."},
                {"ZZ", false, "ATTENZIONE ! Dati inesistenti con le selezioni impostate."},
                {"A", true, "ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"}};
    for (const auto &c : casi)
        for (int tasto : {Qt::Key_F10, Qt::Key_F9}) {
            SCOPED_TRACE(c.da);
            // Assigned on every pass, so one case's broken statement cannot carry over into the
            // next.
            f.rotta = c.rotta;
            enterField(f.ED_DA, QString::fromLatin1(c.da));
            press(f.ED_DA, tasto);
            pump();
            EXPECT_TRUE(a.ultimo().startsWith(QString::fromUtf8(c.messaggio))) << a.ultimo().toStdString();
            EXPECT_FALSE(f.Risultato());
            // Still the one print made by F9 at the top: none of the six passes, three cases by
            // two keys, adds another.
            EXPECT_EQ(a.stampe.testi.size(), 1);
        }
}

TEST(ListaStampa, ThePersonalCopyOfTheTemplateComesFirst)
{
    QTemporaryDir modelli;
    const QString nome = QStringLiteral("Imballi - Lista.RTM");
    for (const QString &file : {nome, QStringLiteral("PER_") + nome}) {
        QFile origine(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome);
        ASSERT_TRUE(origine.open(QIODevice::ReadOnly));
        QByteArray xml = origine.readAll();
        // Only the PER_ copy gets the changed heading, so the printed text tells which of the two
        // files was used.
        if (file.startsWith(QStringLiteral("PER_")))
            xml.replace("LISTA IMBALLI ", "COPIA PERSONALE");
        // The file closes at the end of each pass, when copia goes out of scope, so both templates
        // are fully written before the form prints.
        QFile copia(QDir(modelli.path()).filePath(file));
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write(xml);
    }
    Lista_ambiente a;
    // Must follow the construction of Lista_ambiente, which sets Area_modelli itself and would
    // overwrite this folder.
    Sessione_corrente().Area_modelli = modelli.path();
    press(a.f->ED_DA, Qt::Key_F9);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(a.stampe.testi.at(0).contains(QStringLiteral("COPIA PERSONALE")));
}

// A failed statement is told by its kind: a missing table named as missing
// (even by a form whose failures read as tables held elsewhere), a table
// held exclusively elsewhere as such, any other failure in the form's words.
TEST(ListaStampa, TheFailureIsToldByItsKind)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella imballi;
    apriTabella(imballi, QStringLiteral("IMBALLI"));
    // The folder is taken from the open table's own path and later fills %1 in each statement. The
    // table is then closed, so that this handle does not stand in the way of the exclusive open
    // below.
    const QString cartella = QFileInfo(QString::fromStdString(imballi.FilePath().string())).absolutePath();
    imballi.Close();
    Tabella esclusiva;
    const struct
    {
        const char *nome;
        const char *sql;
        bool esclusivo_form;
        bool tieni;
        const char *inizio;
        const char *contiene;
    } casi[] = {
        {"mancante", "SELECT * FROM [%1/NESSUNA]", false, false, "ATTENZIONE !\n\nErrore di apertura SQL.", "NESSUNA"},
        {"mancante, form esclusivo", "SELECT * FROM [%1/NESSUNA]", true, false,
         "ATTENZIONE !\n\nErrore di apertura SQL.", "NESSUNA"},
        {"errore", "SELECT NESSUNA FROM [%1/IMBALLI]", false, false, "ATTENZIONE !\n\nErrore di apertura SQL.", ""},
        // A form whose own text names held tables tells another failure
        // in the frame's words.
        {"errore, form esclusivo", "SELECT NESSUNA FROM [%1/IMBALLI]", true, false,
         "ATTENZIONE !\n\nErrore di apertura SQL.", "NESSUNA"},
        {"tenuta", "SELECT * FROM [%1/IMBALLI]", false, true,
         "ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti.", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.tieni) {
            // Declared outside the loop so that the exclusive hold lasts through the failed open
            // and the reading of its message; Close at the end of the pass releases it.
            ASSERT_TRUE(Apri_file_tabella(esclusiva, true, QStringLiteral("IMBALLI.DBF"), {}, cartella, true));
        }
        SqlConnection q;
        Prepara_connessione_archivi(q);
        SqlRowSet righe;
        ASSERT_TRUE(q.connect());
        // The failure is wanted: q keeps the error, and Testo_errore_lista reads it from there, so
        // the same connection must be passed on.
        EXPECT_FALSE(q.open(QString::fromLatin1(c.sql).arg(cartella), righe));
        Lista_stampa::Impostazioni_lista imp{.modello = QStringLiteral("Prova.RTM"),
                                             .errore_esclusivo = c.esclusivo_form};
        const QString testo = Testo_errore_lista(q, imp);
        EXPECT_TRUE(testo.startsWith(QString::fromUtf8(c.inizio))) << testo.toStdString();
        EXPECT_TRUE(testo.contains(QString::fromLatin1(c.contiene))) << testo.toStdString();
        esclusiva.Close();
    }
}
