// The document lists behind their openers, driven as a user would: each
// list opens on the caller's header table, seeks by number, date, code and
// name, searches a name with an apostrophe, filters, shows the lines of the
// current document, keeps its layout per user, and hands the choice back
// (Enter) or leaves the caller's table on no record (Esc). Then the shown
// values of the orders list and the rules of single lists.

#include "liste_documenti_fixture.h"

#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lists/lista_documenti.h"
#include "lists/u_filtroricerche.h"
#include "lists/u_listacampagne.h"
#include "lists/u_listadocordcli.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/services.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>

using namespace vorn;
using namespace vorn::test;

namespace {

// One list of the archive: its opener (order 1, search on), its header
// table and what it has.
struct Caso
{
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char *nome;
    Lista_documenti tipo;
    // Besides naming the table to create, this text tells the shared test which rules apply: BOLLE
    // brings the customer or supplier question, BOLLE and FATTURE the bare field names as
    // headings.
    const char *testate;
    // Name of the layout file, which must exist in the configuration folder once the layout has
    // been saved.
    const char *finale;
    // One signature for openers with different parameters. The lambdas capture nothing, so they
    // convert to plain function pointers, and each passes on only the party tables its list takes.
    int (*apri)(Tabella &testate, Tabella &clienti, Tabella &fornitori);
    // The test asks only whether this is non-zero; the order itself is not compared.
    int ordine_data;   // 0: the date is not sought
    const char *righe; // detail table, "" none
    // The index order the header table must be in after a seek by code or name, and still after
    // the choice.
    int ordine_conto;
};

// Contracts have no date seek, and they and the workshop cards have no detail table, so the steps
// for these are skipped. Only the transport documents receive both customers and suppliers.
const Caso kCasi[] = {
    {"OrdiniClienti", Lista_documenti::OrdiniClienti, "ORDCLI", "_DBORDCLI.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_ordini_clienti(t, &c, 1, true, {}, {}); }, 3, "ORDMOVC",
     2},
    {"PreventiviClienti", Lista_documenti::PreventiviClienti, "PREVENTI", "_DBPRECLI.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_preventivi_clienti(t, &c, 1, true, {}, {}); }, 3,
     "PREVEMOV", 2},
    {"Ddt", Lista_documenti::Ddt, "BOLLE", "_DBDDT.INI",
     [](Tabella &t, Tabella &c, Tabella &f) {
         return Apri_lista_ddt({.testate = &t, .ordine = 1, .clienti = &c, .fornitori = &f, .ricerca = true});
     },
     5, "BOLMOV", 4},
    {"Fatture", Lista_documenti::Fatture, "FATTURE", "_DBFATTURE.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_fatture(t, &c, nullptr, nullptr, nullptr, 1); }, 3,
     "FATMOV", 2},
    {"SchedeOfficina", Lista_documenti::SchedeOfficina, "OFFICINA", "_DBOFFICINA.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_schede_officina(t, &c, 1, true, {}, {}); }, 9, "", 3},
    {"Contratti", Lista_documenti::Contratti, "CONTRATT", "_DBCONTRATTI.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_contratti(t, &c, 1, true, {}, {}); }, 0, "", 4},
    {"OrdiniFornitori", Lista_documenti::OrdiniFornitori, "ORDFOR", "_DBORDFOR.INI",
     [](Tabella &t, Tabella &, Tabella &f) { return Apri_lista_ordini_fornitori(t, &f, 1, true, {}, {}); }, 3,
     "ORDMOVF", 2},
};

// Joins the document fixture with the parameter, so the one test body below runs once for each
// entry of kCasi on freshly made tables.
class OgniLista : public ListeDocumenti, public ::testing::WithParamInterface<Caso>
{
};

} // namespace

// Opens the same list three times on one header table: first to seek and choose with Enter, then
// to filter, change and save the layout and leave with Esc, and last to see that the saved layout
// is read back. The order matters, as each opening starts from what the one before left.
TEST_P(OgniLista, SeeksSearchesFiltersShowsTheLinesAndKeepsItsLayout)
{
    const Caso &k = GetParam();
    const bool ddt = QLatin1String(k.testate) == QLatin1String("BOLLE");
    Tabella testate(QString::fromLatin1(k.testate));
    locale(testate);
    const QDate date[] = {kGennaio, kFebbraio, kMarzo};
    uint32_t rec[3] = {};
    // Documents 10, 20 and 30 go with January, February and March and with accounts 4101/1, 4101/2
    // and 4101/3. Number, date and code therefore each point to one document, and a seek that did
    // not move shows up.
    for (int i = 0; i < 3; ++i)
        rec[i] = aggiungi(testate, {{"NUMERO", (i + 1) * 10}, {"DATA", date[i]}, {"MMCC", 4101}, {"SSSS", i + 1}});
    Tabella righe(QString::fromLatin1(k.righe));
    // An empty table name means the list has no lines, so nothing is opened or filled.
    if (*k.righe) {
        // Two lines for document 20, one for 10 and none for 30, so the row count alone tells
        // whose lines the detail shows.
        locale(righe);
        for (int n : {20, 20, 10})
            aggiungi(righe, {{"NUMERO", n}, {"DATA", n == 20 ? kFebbraio : kGennaio}, {"DESC", "RIGA"}});
    }

    // Enter: number, a number no document has, date, code, name, then the
    // text search of a name with an apostrophe, chosen in the result.
    int iniziale = 0, dopo_numero = 0, dopo_mancante = 0, dopo_data = 0, dopo_codice = 0, dopo_nome = 0;
    // -1 means that no result model was there at all, which keeps it apart from a search that
    // found 0 rows.
    int trovati = -1;
    QString titolo;
    QStringList codici;
    nella_lista({[&](QWidget *m) {
        titolo = m->windowTitle();
        for (const char *c : {"DBG_LISMMCC", "DBG_LISSSSS"})
            codici << griglia()
                          ->model()
                          ->headerData(griglia()->columnByName(QString::fromLatin1(c)), Qt::Horizontal)
                          .toString();
        // Read before any seek: the list opens on document 30, the last one added, although order
        // 1 is asked for.
        iniziale = testate.GetInteger("NUMERO");
        cerca("DBG_LISNUMERO", QStringLiteral("20"));
        dopo_numero = testate.GetInteger("NUMERO");
        // No document has number 25, and the list has to stay on 20 instead of moving to the
        // nearest one.
        cerca("DBG_LISNUMERO", QStringLiteral("25"));
        dopo_mancante = testate.GetInteger("NUMERO");
        if (k.ordine_data) {
            su_colonna("DBG_LISDATA");
            // The seek box is opened with the date already in it, so only Enter is left to do. The
            // January date leads to document 10.
            griglia()->openInputBox(ui::DataGrid::InputMode::Seek, QStringLiteral("10.01.2025"), -1);
            invio();
            dopo_data = testate.GetInteger("NUMERO");
        }
        cerca("DBG_LISSSSS", QStringLiteral("3"));
        dopo_codice = testate.GetInteger("NUMERO");
        // The answer has to be waiting before the name is entered, since the question comes up
        // during the seek. The text search further down asks again, hence the second push.
        if (ddt)
            servizi.prompts.answers.push_back(1); // "Clienti"
        // The customer found is 4101/2, so the list goes to document 20.
        cerca("DBG_LISRAG_SOC", QStringLiteral("ROSSI"));
        dopo_nome = testate.GetInteger("NUMERO");
        if (ddt)
            servizi.prompts.answers.push_back(1);
        su_colonna("DBG_LISRAG_SOC");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // The text is put into the box directly. In lower case and with its apostrophe it must
        // still find the customer of account 4101/1, and with it document 10.
        if (QLineEdit *box = griglia()->inputBox())
            box->setText(QStringLiteral("l'ape"));
        invio();
        trovati = lista()->DBG_SQL->model() ? lista()->DBG_SQL->model()->rowCount() : -1;
        // Enter goes to the result grid, and the opener returns the record of the row chosen
        // there: rec[0], document 10.
        invio(lista()->DBG_SQL);
    }});
    // The choice arrives twice, as the returned record number and as the position of the caller's
    // table.
    EXPECT_EQ(k.apri(testate, clienti, fornitori), int(rec[0]));
    EXPECT_EQ(testate.RecNo(), rec[0]);
    EXPECT_EQ(titolo, Titolo_lista_documenti(k.tipo));
    // The transport documents and the invoices head their codes with the field names.
    if (ddt || QLatin1String(k.testate) == QLatin1String("FATTURE")) {
        EXPECT_EQ(codici, QStringList({"MMCC", "SSSS"}));
    }
    EXPECT_EQ(iniziale, 30);
    EXPECT_EQ(dopo_numero, 20);
    EXPECT_EQ(dopo_mancante, 20);
    if (k.ordine_data) {
        EXPECT_EQ(dopo_data, 10);
    }
    EXPECT_EQ(dopo_codice, 30);
    EXPECT_EQ(dopo_nome, 20);
    EXPECT_EQ(trovati, 1);
    EXPECT_EQ(testate.IndexOrd(), k.ordine_conto);

    // Esc after a filter, the detail and the layout: the caller's table is
    // left as the list had it, on no record.
    auto colori = ui::setFileDialogs(std::make_unique<Colore_fisso>());
    testate.SetOrder(k.ordine_conto);
    // Puts the table on document 20 in account order, so the second opening starts from a known
    // record and not from the earlier choice.
    testate.Go(rec[1]);
    int filtrati = -1, righe_20 = -1, righe_10 = -1;
    int ordine_lista = -1;
    nella_lista({[&](QWidget *) {
        // Has to be prepared before the filter entry is triggered, because the modal dialog holds
        // the trigger until it is confirmed.
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            f->MEMO_FILTRO->setPlainText(QStringLiteral("NUMERO=20"));
            EXPECT_TRUE(f->Applica_condizione());
            f->Conferma();
        }});
        lista()->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        filtrati = lista()->DBG_SQL->model() ? lista()->DBG_SQL->model()->rowCount() : -1;
        // Closes the result first; the seeks that follow belong to the main grid.
        press(lista()->DBG_SQL, Qt::Key_Escape);
        if (*k.righe) {
            cerca("DBG_LISNUMERO", QStringLiteral("20"));
            // F8 opens the detail on document 20. The seek to 10 is made with the detail still
            // open, so the count must drop from 2 to 1 without another F8.
            press(griglia(), Qt::Key_F8);
            righe_20 = lista()->DBG_DET->model() ? lista()->DBG_DET->model()->rowCount() : -1;
            cerca("DBG_LISNUMERO", QStringLiteral("10"));
            righe_10 = lista()->DBG_DET->model() ? lista()->DBG_DET->model()->rowCount() : -1;
        }
        ui::DataGrid *g = griglia();
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_LISMMCC")), false);
        // The name column moves to the front and MMCC is hidden: two separate traits of the layout
        // that the third opening looks for.
        g->moveColumn(g->columnByName(QStringLiteral("DBG_LISRAG_SOC")), 0);
        // The colour goes to the current column, so NUMERO is made current first. The third
        // opening reads the background of that same column.
        su_colonna("DBG_LISNUMERO");
        lista()->MENUClick(QStringLiteral("MENU_COLORE"));
        lista()->MENUClick(QStringLiteral("MENU_SALVA"));
        // The seeks may have changed the order, so the one in force just before Esc is kept for
        // comparison with the order afterwards.
        ordine_lista = testate.IndexOrd();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(k.apri(testate, clienti, fornitori), 0);
    ui::setFileDialogs(std::move(colori));
    EXPECT_EQ(testate.IndexOrd(), ordine_lista);
    // Esc leaves the table past its last record, so a caller cannot take the record it stood on
    // for a choice.
    EXPECT_TRUE(testate.Eof());
    EXPECT_EQ(filtrati, 1);
    if (*k.righe) {
        EXPECT_EQ(righe_20, 2);
        EXPECT_EQ(righe_10, 1);
    }

    // A new opening reads the user's layout.
    bool mmcc_visibile = true, dettaglio = false;
    // The two start values differ, so primo and rag_soc cannot match by chance if the steps never
    // run.
    int primo = -1, rag_soc = -2;
    QColor colore;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        mmcc_visibile = g->columnVisible(g->columnByName(QStringLiteral("DBG_LISMMCC")));
        primo = g->visibleColumnsInOrder().front();
        rag_soc = g->columnByName(QStringLiteral("DBG_LISRAG_SOC"));
        colore = g->currentIndex()
                     .siblingAtColumn(g->columnByName(QStringLiteral("DBG_LISNUMERO")))
                     .data(Qt::BackgroundRole)
                     .value<QBrush>()
                     .color();
        // Whether the detail is open belongs to the saved layout: it must come back open where F8
        // was pressed, and stay closed for lists without lines.
        dettaglio = lista()->Dettaglio_visibile();
        press(g, Qt::Key_Escape);
    }});
    EXPECT_EQ(k.apri(testate, clienti, fornitori), 0);
    EXPECT_FALSE(mmcc_visibile);
    EXPECT_EQ(primo, rag_soc);
    EXPECT_EQ(colore, QColor(200, 10, 20));
    EXPECT_EQ(dettaglio, *k.righe != 0);
    EXPECT_TRUE(QFile::exists(config(QString::fromLatin1(k.finale))));
    for (const QString &t : messaggi())
        EXPECT_EQ(t, QStringLiteral("Selezione per")); // the transport documents' question only
}

// Each instance is named after its list, so a failure shows at once which list it concerns.
INSTANTIATE_TEST_SUITE_P(Archivi, OgniLista, ::testing::ValuesIn(kCasi),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

TEST_F(ListeDocumenti, OrdersListShowsStatesTotalsNamesAndTheLinesOfTheOrder)
{
    Tabella ordini(QStringLiteral("ORDCLI")), righe(QStringLiteral("ORDMOVC")), note(QStringLiteral("ORDNOTC"));
    Tabella agenti(QStringLiteral("AGENTI")), commesse(QStringLiteral("DESCCOM"));
    for (Tabella *t : {&ordini, &righe, &note, &agenti, &commesse})
        locale(*t);
    // The name is split over RAG_SOC and DE_AGG2, and the list must show both parts joined by one
    // blank: "VERDI TORINO".
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 4}, {"RAG_SOC", "VERDI"}, {"DE_AGG2", "TORINO"}});
    aggiungi(agenti, {{"NOMINATIVO", "MARIO NERI"}});
    aggiungi(commesse, {{"COMMESSA", 55}, {"DESCRIZION", "CANTIERE NORD"}});
    // The agent is found by record number, CODAGE 1 being the first AGENTI record, while the job
    // is found by its COMMESSA value 55. The state is in lower case and must still read "evaso
    // parziale".
    aggiungi(ordini, {{"NUMERO", 1},
                      {"DATA", kGennaio},
                      {"MMCC", 4101},
                      {"SSSS", 4},
                      {"STATO", "p"},
                      {"TGEN", 1234.5},
                      {"CODAGE", 1},
                      {"COMMESSA", 55}});
    // Account 4101/9 is not among the customers, and state, total, agent and job are not filled.
    // All these cells must be empty while MMCC still shows 4101.
    aggiungi(ordini, {{"NUMERO", 2}, {"DATA", kFebbraio}, {"MMCC", 4101}, {"SSSS", 9}});
    // A line with unit "om" shows "om solo IVA" in place of its amount 50, and its unit in
    // capitals. It has no price, so that cell stays empty.
    aggiungi(righe, {{"NUMERO", 1},
                     {"DATA", kGennaio},
                     {"DETTAGLIO", 1},
                     {"UM", "om"},
                     {"IMPORTO", 50},
                     {"QTAORD", 3},
                     {"SCONTO1", 12.5}});
    aggiungi(righe, {{"NUMERO", 1},
                     {"DATA", kGennaio},
                     {"DETTAGLIO", 2},
                     {"UM", "PZ"},
                     {"IMPORTO", 1234.5},
                     {"QTAORD", 2.5},
                     {"SCONTO1", 10},
                     {"PREZZO", 493.8}});
    aggiungi(note, {{"NUMERO", 1}, {"DATA", kGennaio}, {"DETTAGLIO", 1}});
    note.Go(1);
    // The line break inside the memo takes two characters, and the grid shows two blanks in their
    // place: "prima riga  seconda".
    note.ReplaceMemo("NOTE", QStringLiteral("prima riga\r\nseconda"));
    note.Commit();
    note.Unlock(0);

    QStringList primo, secondo, dettaglio;
    int dopo_agente = 0;
    nella_lista({[&](QWidget *) {
        // The list opens on order 2, the last one, so its cells are read before moving up to order
        // 1.
        for (const char *c : {"DBG_LISDESCSTATO", "DBG_LISTGEN", "DBG_LISRAG_SOC", "DBG_LISNOMINATIVO",
                              "DBG_LISDESCCOM", "DBG_LISMMCC"})
            secondo << cella(c);
        press(griglia(), Qt::Key_Up);
        for (const char *c : {"DBG_LISDESCSTATO", "DBG_LISTGEN", "DBG_LISRAG_SOC", "DBG_LISNOMINATIVO",
                              "DBG_LISDESCCOM", "DBG_LISMMCC"})
            primo << cella(c);
        press(griglia(), Qt::Key_F8);
        QAbstractItemModel *d = lista()->DBG_DET->model();
        ui::DataGrid *det = lista()->DBG_DET;
        // The cells are collected row by row, six for each line, which gives the twelve values
        // compared below.
        for (int r = 0; d && r < d->rowCount(); ++r)
            for (const char *c :
                 {"DBG_DETUM", "DBG_DETIMPORTO", "DBG_DETQTAORD", "DBG_DETSCONTO1", "DBG_DETPREZZO", "DBG_DETNOTEDET"})
                dettaglio << d->index(r, det->columnByName(QString::fromLatin1(c))).data().toString();
        // Moves back to order 2, which has no agent, so that the seek for MARIO has to move the
        // list to reach order 1.
        press(griglia(), Qt::Key_Down);
        cerca("DBG_LISNOMINATIVO", QStringLiteral("MARIO"));
        dopo_agente = ordini.GetInteger("NUMERO");
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ordini_clienti(ordini, &clienti, 1, true, {}, {}), 0);
    EXPECT_EQ(primo,
              (QStringList{QStringLiteral("evaso parziale"), QStringLiteral("1.234,50"), QStringLiteral("VERDI TORINO"),
                           QStringLiteral("MARIO NERI"), QStringLiteral("CANTIERE NORD"), QStringLiteral("4101")}));
    EXPECT_EQ(secondo, (QStringList{QString(), QString(), QString(), QString(), QString(), QStringLiteral("4101")}));
    EXPECT_EQ(dettaglio, (QStringList{QStringLiteral("OM"), QStringLiteral("om solo IVA"), QStringLiteral("3"),
                                      QStringLiteral("12,5"), QString(), QStringLiteral("prima riga  seconda"),
                                      QStringLiteral("PZ"), QStringLiteral("1.234,50"), QStringLiteral("2,5"),
                                      QStringLiteral("10"), QStringLiteral("493,8"), QString()}));
    EXPECT_EQ(dopo_agente, 1);
}

// A typed seek runs once, on Enter: while the box is open every key typed
// stays in it and the list does not move; Enter seeks the whole text.
TEST_F(ListeDocumenti, ATypedSeekRunsOnceOnEnterWithEveryKeyTyped)
{
    Tabella ordini(QStringLiteral("ORDCLI"));
    locale(ordini);
    for (int i = 1; i <= 3; ++i)
        aggiungi(ordini, {{"NUMERO", i * 10}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", i}});
    // One typed seek: the column, the text, and the order number expected before and after Enter.
    struct Battuta
    {
        const char *colonna, *testo;
        int prima, dopo; // NUMERO with the box open, after Enter
    };
    // The list opens on the last order; each seek starts where the last left.
    const Battuta casi[] = {{"DBG_LISNUMERO", "10", 30, 10},
                            {"DBG_LISSSSS", "2", 10, 20},
                            {"DBG_LISNUMERO", "31", 20, 20},
                            {"DBG_LISMMCC", "4101", 20, 10}};
    std::vector<int> prima, dopo;
    QStringList nel_box;
    nella_lista({[&](QWidget *) {
        for (const Battuta &b : casi) {
            su_colonna(b.colonna);
            type(nullptr, QString::fromLatin1(b.testo));
            QLineEdit *box = griglia()->inputBox();
            nel_box << (box ? box->text().trimmed() : QStringLiteral("<none>"));
            prima.push_back(ordini.GetInteger("NUMERO"));
            invio();
            dopo.push_back(ordini.GetInteger("NUMERO"));
        }
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ordini_clienti(ordini, &clienti, 1, true, {}, {}), 0);
    // The sizes are checked first because the loop below indexes prima and dopo by case number.
    ASSERT_EQ(prima.size(), std::size(casi));
    for (size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(std::string(casi[i].colonna) + " " + casi[i].testo);
        EXPECT_EQ(nel_box[qsizetype(i)], QString::fromLatin1(casi[i].testo));
        EXPECT_EQ(prima[i], casi[i].prima);
        EXPECT_EQ(dopo[i], casi[i].dopo);
    }
}

// An agent's name is soft-sought in the agents table's own order: one left
// in record order by the agents list stays so for the next name seek.
TEST_F(ListeDocumenti, AnAgentNameIsSoughtInTheAgentsTablesOwnOrder)
{
    Tabella ordini(QStringLiteral("ORDCLI"));
    locale(ordini);
    aggiungi(ordini, {{"NUMERO", 1}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 1}});
    std::vector<int> ordini_visti;
    // Takes the place of the agents list: it notes the order in which the table arrives, switches
    // it to record order and returns 0, meaning no choice.
    Ganci_lib().liste.lista = [&ordini_visti](Tabella &t, const Parametri_lista &) {
        ordini_visti.push_back(t.IndexOrd());
        t.SetOrder(0);
        return 0;
    };
    nella_lista({[&](QWidget *) {
        // The same seek twice: the first leaves the agents table in order 0 through the hook, the
        // second shows whether that order was kept.
        cerca("DBG_LISNOMINATIVO", QStringLiteral("MARIO"));
        cerca("DBG_LISNOMINATIVO", QStringLiteral("MARIO"));
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ordini_clienti(ordini, &clienti, 1, true, {}, {}), 0);
    ASSERT_EQ(ordini_visti.size(), 2u);
    // Only the second call is compared; it must find the 0 that the first one set.
    EXPECT_EQ(ordini_visti[1], 0);
}

namespace {

// The orders list, noting the cursor while it is being made.
Qt::CursorShape cursore_alla_creazione = Qt::ArrowCursor;
// Looks at the cursor in the constructor, the one moment at which the making of the form can be
// watched from outside.
class Ordini_cursore : public TFM_LISTADOCORDCLI
{
public:
    explicit Ordini_cursore(QWidget *owner) : TFM_LISTADOCORDCLI(owner)
    {
        // Qt returns null when no override cursor is set, which is noted as the plain arrow.
        const QCursor *c = QApplication::overrideCursor();
        cursore_alla_creazione = c ? c->shape() : Qt::ArrowCursor;
    }
};

} // namespace

TEST_F(ListeDocumenti, TheListIsMadeUnderTheHourglassAndShownWithout)
{
    Tabella ordini(QStringLiteral("ORDCLI"));
    locale(ordini);
    aggiungi(ordini, {{"NUMERO", 1}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 1}});
    Parametri_lista_documenti p;
    p.tipo = Lista_documenti::OrdiniClienti;
    p.testate = &ordini;
    p.clienti = &clienti;
    p.ordine = 1;
    p.record_iniziale = 1;
    // The pointer's type makes the shared function build an Ordini_cursore in place of the usual
    // form. It starts null and must be null again when the call returns.
    Ordini_cursore *slot = nullptr;
    // Starts as true, so the check below fails if the steps never run.
    bool clessidra_nella_lista = true;
    nella_lista({[&](QWidget *) {
        clessidra_nella_lista = QApplication::overrideCursor() != nullptr;
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Mostra_lista_documenti(slot, p), 0);
    EXPECT_EQ(cursore_alla_creazione, Qt::WaitCursor);
    EXPECT_FALSE(clessidra_nella_lista);
    // The override cursor must be gone after the list as well, or the hourglass would stay over
    // the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(slot, nullptr); // freed after the list
}

TEST_F(ListeDocumenti, WithoutSearchOnlyEnterEscAndTheDetailAct)
{
    Tabella ordini(QStringLiteral("ORDFOR"));
    locale(ordini);
    aggiungi(ordini, {{"NUMERO", 5}, {"DATA", kGennaio}});
    aggiungi(ordini, {{"NUMERO", 6}, {"DATA", kGennaio}});
    // Each flag starts at the opposite of what is expected, so steps that do not run cannot pass.
    bool box = true, filtri = true, dettaglio = false;
    nella_lista({[&](QWidget *) {
        su_colonna("DBG_LISNUMERO");
        // With search off, a digit must not open the seek box. Record 2, returned at the end, also
        // shows that the typed 5 did not move the list to document 5.
        type(nullptr, QStringLiteral("5"));
        box = griglia()->inputBox() != nullptr;
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        box = box || griglia()->inputBox() != nullptr;
        // The state is read from the action that stands for the submenu in its parent, which is
        // what enables or greys the entry.
        filtri = lista()->MENU_GRIGLIA->findChild<QMenu *>(QStringLiteral("MENU_FIL"))->menuAction()->isEnabled();
        press(griglia(), Qt::Key_F8);
        dettaglio = lista()->Dettaglio_visibile();
        invio(griglia());
    }});
    // The false argument turns the search off. Enter still hands back record 2, where the list
    // stood.
    EXPECT_EQ(Apri_lista_ordini_fornitori(ordini, &fornitori, 2, false, {}, {}), 2);
    EXPECT_FALSE(box);
    EXPECT_FALSE(filtri);
    EXPECT_TRUE(dettaglio);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

// The frame's grids in Calibri, headings centred; a seek says " Selezione in corso"; the search
// grid takes half the panel while shown and 271 pixels in the plain layout;
// the detail opens 173 high; the column chooser turns the frame's menus and
// toolbar off.
TEST_F(ListeDocumenti, GridHeightsFontsAndTheColumnChooser)
{
    Tabella ordini(QStringLiteral("ORDCLI"));
    locale(ordini);
    Tabella righe(QStringLiteral("ORDMOVC"));
    locale(righe);
    for (int i = 0; i < 3; ++i)
        aggiungi(ordini, {{"NUMERO", i + 1}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", i + 1}});
    // A snapshot of what the column chooser affects, taken once while it is open and once after it
    // has closed.
    struct Stato
    {
        bool menu = false, barra = false;
        QString testo;
    };
    // Ctrl+S on the customer's name, then the text.
    auto cerca_nome = [](const QString &testo) {
        su_colonna("DBG_LISRAG_SOC");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        if (QLineEdit *box = griglia()->inputBox())
            box->setText(testo);
        invio();
        // Lets the layout settle, so that the heights read afterwards are the final ones.
        pump();
    };
    auto stato = [](Lista_documenti_base *l) {
        return Stato{l->MENU_GRIGLIA->findChild<QMenu *>(QStringLiteral("MENU_COL"))->menuAction()->isEnabled(),
                     l->TB_BARRE->isEnabled(), l->SB_INFO->simpleText()};
    };
    Stato durante, dopo;
    // ricerca and meta start at different values, so they do not agree unless both have been
    // measured.
    int font_lista = 0, font_dettaglio = 0, ricerca = -1, meta = -2, dettaglio = -1;
    QString famiglia, stato_ricerca, stato_seek;
    Qt::Alignment intestazione;
    bool nascosta = false;
    int scelta = 0;
    // Gets one entry from each of the two lists opened here, and both must be true.
    QList<bool> sopra; // on top with the window settings off
    // A name seek opens the customers list while the seek runs.
    Ganci_lib().liste.clienti = [&stato_seek](Tabella &t) {
        stato_seek = lista()->SB_INFO->simpleText();
        return t.Eof() ? 0 : int(t.RecNo());
    };
    nella_lista({[&](QWidget *) {
        Lista_documenti_base *l = lista();
        cerca("DBG_LISRAG_SOC", QStringLiteral("ROSSI"));
        famiglia = l->DBG_LIS->font().family();
        intestazione = Qt::Alignment(l->DBG_LIS->model()
                                         ->headerData(l->DBG_LIS->columnByName(QStringLiteral("DBG_LISNUMERO")),
                                                      Qt::Horizontal, Qt::TextAlignmentRole)
                                         .value<Qt::Alignment>());
        font_lista = l->DBG_LIS->font().pixelSize();
        font_dettaglio = l->DBG_DET->font().pixelSize();
        sopra << bool(l->windowFlags() & Qt::WindowStaysOnTopHint);
        l->MENUClick(QStringLiteral("MENU_COLONNE"));
        // Taken with the chooser open; the second snapshot follows its Esc and must show menus and
        // toolbar enabled again and a different status text.
        durante = stato(l);
        // The chooser's width is read only after pending events have run, when its size is set.
        pump();
        scelta = l->TTLC_GRIGLIA->width();
        press(l->TTLC_GRIGLIA, Qt::Key_Escape);
        dopo = stato(l);
        cerca_nome(QStringLiteral("ROSSI"));
        ricerca = l->DBG_SQL->height();
        // Half the splitter's height rounded up: 301 pixels would give 151.
        meta = (l->SPLITTER_SQL->height() + 1) / 2;
        stato_ricerca = l->SB_INFO->simpleText();
        press(l->DBG_SQL, Qt::Key_Escape);
        nascosta = !l->DBG_SQL->isVisible();
        press(griglia(), Qt::Key_F8);
        pump();
        dettaglio = l->DBG_DET->height();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ordini_clienti(ordini, &clienti, 1, true, {}, {}), 0);
    EXPECT_EQ(stato_seek, QStringLiteral(" Selezione in corso. Attendere ..."));
    EXPECT_EQ(famiglia, QStringLiteral("Calibri"));
    EXPECT_EQ(intestazione, Qt::AlignCenter);
    EXPECT_EQ(font_lista, 15);
    EXPECT_EQ(font_dettaglio, 13);
    EXPECT_FALSE(durante.menu);
    EXPECT_FALSE(durante.barra);
    EXPECT_EQ(durante.testo, QStringLiteral(" [Esc] Abbandona"));
    EXPECT_EQ(scelta, 230);
    EXPECT_TRUE(dopo.menu);
    EXPECT_TRUE(dopo.barra);
    EXPECT_NE(dopo.testo, durante.testo);
    EXPECT_EQ(ricerca, meta);
    EXPECT_TRUE(stato_ricerca.endsWith(QStringLiteral(". ESC per ritornare alla lista principale")))
        << stato_ricerca.toStdString();
    EXPECT_TRUE(nascosta);
    EXPECT_EQ(dettaglio, 173);

    // The plain layout: menus stay on with the chooser open; 271 pixels.
    Tabella contratti(QStringLiteral("CONTRATT"));
    // A second list with the other layout, opened by the same test so that the two behaviours
    // stand side by side.
    locale(contratti);
    for (int i = 0; i < 3; ++i)
        aggiungi(contratti, {{"NUMERO", i + 1}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", i + 1}});
    nella_lista({[&](QWidget *) {
        Lista_documenti_base *l = lista();
        sopra << bool(l->windowFlags() & Qt::WindowStaysOnTopHint);
        l->MENUClick(QStringLiteral("MENU_COLONNE"));
        durante = stato(l);
        press(l->TTLC_GRIGLIA, Qt::Key_Escape);
        cerca_nome(QStringLiteral("ROSSI"));
        ricerca = l->DBG_SQL->height();
        stato_ricerca = l->SB_INFO->simpleText();
        press(l->DBG_SQL, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_contratti(contratti, &clienti, 1, true, {}, {}), 0);
    // Contracts differ from the orders here: the menu stays enabled with the chooser open, while
    // the status text is the same in both.
    EXPECT_TRUE(durante.menu);
    EXPECT_EQ(durante.testo, QStringLiteral(" [Esc] Abbandona"));
    EXPECT_EQ(ricerca, 271);
    EXPECT_EQ(stato_ricerca, QStringLiteral(" [Invio] Conferma - [Esc] Abbandona"));
    EXPECT_EQ(sopra, (QList<bool>{true, true}));
}

TEST_F(ListeDocumenti, CallerConditionsKeepSeeksAndSearchesToOpenQuotes)
{
    Tabella preventivi(QStringLiteral("PREVENTI"));
    locale(preventivi);
    // Four quotes for two conditions: 1 is open by its state A, 2 is confirmed with C, 3 and 4
    // have no state and count as open. Only 4 lacks the percent sign in its note.
    aggiungi(preventivi, {{"NUMERO", 1}, {"DATA", kGennaio}, {"STATO", "A"}, {"NOTE", "PORTA 50% SCONTO"}});
    aggiungi(preventivi, {{"NUMERO", 2}, {"DATA", kGennaio}, {"STATO", "C"}, {"NOTE", "PORTA 50% SCONTO"}});
    aggiungi(preventivi, {{"NUMERO", 3}, {"DATA", kGennaio}, {"NOTE", "PORTA 50% SCONTO"}});
    aggiungi(preventivi, {{"NUMERO", 4}, {"DATA", kGennaio}, {"NOTE", "PORTA 50 SCONTO"}});
    int dopo_seek = 0, trovati = -1;
    nella_lista({[&](QWidget *) {
        // The list is first brought to quote 1, so that a refused seek for 2 can be told by the
        // number staying 1.
        cerca("DBG_LISNUMERO", QStringLiteral("1"));
        cerca("DBG_LISNUMERO", QStringLiteral("2")); // confirmed: refused
        dopo_seek = preventivi.GetInteger("NUMERO");
        su_colonna("DBG_LISNOTE");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // Taken as a pattern, the percent sign would also let "PORTA 50 SCONTO" through, and quote
        // 4 would raise the count to 3.
        if (QLineEdit *b = griglia()->inputBox())
            b->setText(QStringLiteral("50%"));
        invio();
        trovati = lista()->DBG_SQL->model() ? lista()->DBG_SQL->model()->rowCount() : -1;
        press(lista()->DBG_SQL, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    // The caller gives the same rule twice: as a table expression for the seeks, where the state
    // must be contained in " A", and as an SQL condition for the search. Both have to accept the
    // blank state and A, or list and search would disagree.
    EXPECT_EQ(Apri_lista_preventivi_clienti(preventivi, &clienti, 1, true, QStringLiteral("UPPER(STATO) $ \" A\""),
                                            QStringLiteral("(A.STATO IS NULL OR UPPER(A.STATO)='A')")),
              0);
    EXPECT_EQ(dopo_seek, 1);
    EXPECT_EQ(trovati, 2); // 1 and 3: the confirmed quote is left out; "50%" is text, not a pattern
}

TEST_F(ListeDocumenti, QuotesListSeeksTheStateAndShowsOneQuantityWithoutNotes)
{
    Tabella preventivi(QStringLiteral("PREVENTI")), righe(QStringLiteral("PREVEMOV"));
    locale(preventivi);
    locale(righe);
    // In order 4 the quotes run 1, 3, 2: state A first, then the two with S by date. A seek for S
    // must therefore stop at 3, although 2 comes earlier by number.
    aggiungi(preventivi, {{"NUMERO", 1}, {"DATA", kGennaio}, {"STATO", "A"}});
    aggiungi(preventivi, {{"NUMERO", 2}, {"DATA", kFebbraio}, {"STATO", "S"}});
    aggiungi(preventivi, {{"NUMERO", 3}, {"DATA", kGennaio}, {"STATO", "S"}, {"NUMORD", 7}});
    // The table is put on the quote with state A, so that the seek for S has to move.
    preventivi.Go(1);
    aggiungi(righe, {{"NUMERO", 3}, {"DATA", kGennaio}, {"UM", "PZ"}, {"QTA", 2.5}});
    QString stato, quantita, numord;
    int colonna = -2, dopo_stato = 0;
    bool note = true, ordinata = true;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        // Holds 1 if the list opens on the state column, 0 if on another. The start value -2 shows
        // that the steps did not run.
        colonna = g->currentIndex().column() == g->columnByName(QStringLiteral("DBG_LISSTATO"));
        // In lower case, and without choosing a column first: the seek relies on the list having
        // opened on STATO.
        type(nullptr, QStringLiteral("s")); // on STATO, where the list opened
        invio();
        dopo_stato = preventivi.GetInteger("NUMERO");
        stato = cella("DBG_LISDESCSTATO");
        numord = cella("DBG_LISNUMORD");
        press(griglia(), Qt::Key_F8);
        ui::DataGrid *det = lista()->DBG_DET;
        if (QAbstractItemModel *d = det->model(); d && d->rowCount() > 0)
            quantita = d->index(0, det->columnByName(QStringLiteral("DBG_DETQTA"))).data().toString();
        // A name lookup below zero means that the detail has no such column. Quotes have neither
        // the notes nor the ordered quantity that the orders show.
        note = det->columnByName(QStringLiteral("DBG_DETNOTEDET")) >= 0;
        ordinata = det->columnByName(QStringLiteral("DBG_DETQTAORD")) >= 0;
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_preventivi_clienti(preventivi, &clienti, 4, true, {}, {}), 0);
    EXPECT_EQ(colonna, 1);
    EXPECT_EQ(numord, QStringLiteral("7"));
    EXPECT_EQ(dopo_stato, 3); // order 4: state, then date: the January one first
    EXPECT_EQ(stato, QStringLiteral("sospeso"));
    EXPECT_EQ(quantita, QStringLiteral("2,5"));
    EXPECT_FALSE(note);
    EXPECT_FALSE(ordinata);
}

// The text search of the customer's name finds the text in its second and
// third lines, and the result follows the list's index order: by number,
// by customer then date, by date; an order without a line of its own sorts
// by the name searched.
TEST_F(ListeDocumenti, NameSearchReadsEveryNameLineInTheOrderOfTheList)
{
    Tabella ordini(QStringLiteral("ORDCLI"));
    locale(ordini);
    // Each of these customers has TORINO in a different name line, so a search that read only
    // RAG_SOC or only one of the other lines would miss orders.
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 5}, {"RAG_SOC", "ZETA"}, {"DE_AGG2", "TORINO"}});
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 6}, {"RAG_SOC", "BETA"}, {"DE_AGG1", "TORINO"}});
    aggiungi(ordini, {{"NUMERO", 30}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 6}});
    aggiungi(ordini, {{"NUMERO", 10}, {"DATA", kMarzo}, {"MMCC", 4101}, {"SSSS", 5}});
    // The customer 4101/3 has no TORINO in the name, so order 20 must stay out and three rows
    // remain.
    aggiungi(ordini, {{"NUMERO", 20}, {"DATA", kFebbraio}, {"MMCC", 4101}, {"SSSS", 3}});
    aggiungi(ordini, {{"NUMERO", 40}, {"DATA", kFebbraio}, {"MMCC", 4101}, {"SSSS", 5}});
    // An index order to open with, and the leading order numbers expected in the result.
    struct Caso
    {
        int ordine;
        QStringList numeri;
    };
    const Caso casi[] = {
        {1, {"10", "30", "40"}},
        {2, {"40", "10", "30"}}, // ZETA (4101/5) February then March, then BETA (4101/6)
        {3, {"30", "40", "10"}},
        {4, {"30"}}, // "BETA TORINO" before "ZETA  TORINO"; ZETA's two in any order
    };
    // Starts as true because the result grid is expected to say false.
    bool movibili = true; // the result's columns are sized, not moved
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.ordine);
        QStringList numeri;
        nella_lista({[&](QWidget *) {
            cerca_testo("DBG_LISRAG_SOC", QStringLiteral("torino"));
            ui::DataGrid *r = lista()->DBG_SQL;
            movibili = r->header()->sectionsMovable();
            const int n = r->columnByName(QStringLiteral("DBG_LISNUMERO"));
            // The numbers are collected in the order of the rows, since it is the sequence that is
            // being compared.
            for (int i = 0; r->model() && i < r->model()->rowCount(); ++i)
                numeri << r->model()->index(i, n).data().toString().trimmed();
            press(r, Qt::Key_Escape);
            press(griglia(), Qt::Key_Escape);
        }});
        // Esc in the previous round left the table on no record, so order and position are set
        // again before each opening.
        ordini.SetOrder(c.ordine);
        ordini.GoTop();
        EXPECT_EQ(Apri_lista_ordini_clienti(ordini, &clienti, c.ordine, true, {}, {}), 0);
        ASSERT_EQ(numeri.size(), 3);
        // Compares only as many rows as the case lists. Order 4 names just the first, because the
        // two orders of ZETA may come either way round.
        EXPECT_EQ(numeri.mid(0, c.numeri.size()), c.numeri);
        EXPECT_FALSE(movibili);
    }
}

// The space bar starts a seek from the cell's text only on a character
// column of its own; a number, a date and a name start empty; the toolbar
// is off while the box is open. A text search of nothing waits for a text;
// Esc leaves it.
TEST_F(ListeDocumenti, SpaceStartsFromTheCellOnlyOnTextAndAnEmptySearchWaits)
{
    Tabella preventivi(QStringLiteral("PREVENTI"));
    locale(preventivi);
    aggiungi(preventivi,
             {{"NUMERO", 12}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 2}, {"STATO", "S"}, {"NOTE", "URGENTE"}});
    // The text shown in the box and the cursor position expected when the space bar opens it on
    // that column.
    struct Spazio
    {
        const char *colonna, *testo;
        int cursore;
    };
    // The state column starts with the cell's S and the cursor behind it. Number 12 and the
    // customer's name are not copied although their cells hold text, and the date shows only the
    // points of its empty mask.
    const Spazio casi[] = {{"DBG_LISNUMERO", "", 0},
                           {"DBG_LISDATA", "  .  .    ", 1},
                           {"DBG_LISSTATO", "S", 1},
                           {"DBG_LISRAG_SOC", "", 0}};
    std::vector<std::pair<QString, int>> visti;
    std::vector<bool> barra_aperta, barra_dopo;
    bool aperta_dopo_invio = false, risultato = true, chiusa_con_esc = false;
    nella_lista({[&](QWidget *) {
        for (const Spazio &c : casi) {
            su_colonna(c.colonna);
            windowKey(griglia(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QLineEdit *box = griglia()->inputBox();
            // The displayed text is read because it includes the blanks and points of the date
            // mask.
            visti.emplace_back(box ? box->displayText() : QStringLiteral("<none>"), box ? box->cursorPosition() : -1);
            barra_aperta.push_back(lista()->TB_BARRE->isEnabled());
            // Esc is sent only to a box that really opened; without one there is nothing to close.
            if (box)
                windowKey(box, Qt::Key_Escape);
            barra_dopo.push_back(lista()->TB_BARRE->isEnabled());
        }
        su_colonna("DBG_LISNOTE");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // The guarded pointer turns null if Enter destroys the box, so the next line can test
        // whether the very same box is still open without touching a deleted object.
        if (QPointer<QLineEdit> box = griglia()->inputBox()) {
            windowKey(box, Qt::Key_Return);
            aperta_dopo_invio = box && griglia()->inputBox() == box;
            // A list that has closed counts as a failure too, and the form is then not asked for
            // its state.
            risultato = !lista() || lista()->Risultato_visibile();
            if (box)
                windowKey(box, Qt::Key_Escape);
            chiusa_con_esc = lista() && griglia()->inputBox() == nullptr && !lista()->Risultato_visibile();
        }
        // Closes the list only if it is still there.
        if (lista())
            press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_preventivi_clienti(preventivi, &clienti, 1, true, {}, {}), 0);
    ASSERT_EQ(visti.size(), std::size(casi));
    for (size_t i = 0; i < visti.size(); ++i) {
        EXPECT_EQ(visti[i].first, QString::fromLatin1(casi[i].testo)) << casi[i].colonna;
        EXPECT_EQ(visti[i].second, casi[i].cursore) << casi[i].colonna;
    }
    // One entry for each column: the toolbar must be off each time the box is open and on again
    // each time after Esc.
    EXPECT_EQ(barra_aperta, std::vector<bool>(std::size(casi), false));
    EXPECT_EQ(barra_dopo, std::vector<bool>(std::size(casi), true));
    EXPECT_TRUE(aperta_dopo_invio);
    EXPECT_FALSE(risultato);
    EXPECT_TRUE(chiusa_con_esc);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

TEST_F(ListeDocumenti, MovingInTheSearchResultShowsTheLinesOfItsOrder)
{
    Tabella ordini(QStringLiteral("ORDCLI")), righe(QStringLiteral("ORDMOVC"));
    locale(ordini);
    locale(righe);
    // Both notes contain the text searched, so the result has two rows, and the one line of each
    // order has its own description.
    aggiungi(ordini, {{"NUMERO", 1}, {"DATA", kGennaio}, {"NOTE", "URGENTE"}});
    aggiungi(ordini, {{"NUMERO", 2}, {"DATA", kFebbraio}, {"NOTE", "NON URGENTE"}});
    aggiungi(righe, {{"NUMERO", 1}, {"DATA", kGennaio}, {"DETTAGLIO", 1}, {"DESC", "VITI"}});
    aggiungi(righe, {{"NUMERO", 2}, {"DATA", kFebbraio}, {"DETTAGLIO", 1}, {"DESC", "BULLONI"}});
    // The description of the first detail line, or an empty text when there is no model or no row.
    auto descrizione = [] {
        ui::DataGrid *det = lista()->DBG_DET;
        QAbstractItemModel *d = det->model();
        return d && d->rowCount() > 0 ? d->index(0, det->columnByName(QStringLiteral("DBG_DETDESC"))).data().toString()
                                      : QString();
    };
    QStringList viste;
    bool nascosta = false;
    nella_lista({[&](QWidget *) {
        press(griglia(), Qt::Key_F8);
        // Number and description are kept before the search as the state that Esc has to bring
        // back.
        viste << QString::number(ordini.GetInteger("NUMERO")) << descrizione();
        cerca_testo("DBG_LISNOTE", QStringLiteral("urgente"));
        viste << descrizione();
        // The move is made in the result grid; the detail has to follow from VITI to BULLONI
        // without another F8.
        press(lista()->DBG_SQL, Qt::Key_Down);
        viste << descrizione();
        press(lista()->DBG_SQL, Qt::Key_Escape);
        nascosta = !lista()->DBG_SQL->isVisible();
        // Adds the fifth and sixth entries, which must equal the first two: the main list has not
        // moved, and the detail shows its lines again.
        viste << QString::number(ordini.GetInteger("NUMERO")) << descrizione();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ordini_clienti(ordini, &clienti, 1, true, {}, {}), 0);
    // The result rows in number order; Esc: the list's own order and its lines again.
    ASSERT_EQ(viste.size(), 6);
    EXPECT_EQ(viste.mid(2, 2), (QStringList{QStringLiteral("VITI"), QStringLiteral("BULLONI")}));
    EXPECT_EQ(viste.mid(4, 2), viste.mid(0, 2));
    EXPECT_TRUE(nascosta);
}

TEST_F(ListeDocumenti, TransportDocumentNameComesFromTheCausalsParty)
{
    Tabella bolle(QStringLiteral("BOLLE")), causali(QStringLiteral("CAUSAMAG"));
    locale(bolle);
    locale(causali);
    // Causal 1 names the supplier side with a lower-case "f", causal 2 names no party. The third
    // document has no causal at all and is treated as a customer's.
    aggiungi(causali, {{"DESC", "RESO A FORNITORE"}, {"CLI_FOR", "f"}});
    aggiungi(causali, {{"DESC", "SENZA PARTE"}});
    // The same account 4101/7 exists as supplier and as customer with different names, so the name
    // shown tells which table was read. For the second document neither may appear.
    aggiungi(fornitori, {{"MMCC", 4101}, {"SSSS", 7}, {"RAG_SOC", "FERRO SPA"}, {"DE_AGG1", "SUD"}});
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 7}, {"RAG_SOC", "CLIENTE SETTE"}});
    // State "n" and a missing state both read "da non fatturare"; F reads "fatturato".
    aggiungi(bolle, {{"NUMERO", 1}, {"DATA", kGennaio}, {"CODCAUSA", 1}, {"MMCC", 4101}, {"SSSS", 7}, {"STATO", "n"}});
    aggiungi(bolle, {{"NUMERO", 2}, {"DATA", kGennaio}, {"CODCAUSA", 2}, {"MMCC", 4101}, {"SSSS", 7}});
    aggiungi(bolle, {{"NUMERO", 3}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 1}, {"STATO", "F"}});
    QStringList nomi, stati, causale, intestazioni;
    nella_lista({[&](QWidget *) {
        for (const char *c : {"DBG_LISMMCC", "DBG_LISSSSS"})
            intestazioni << griglia()
                                ->model()
                                ->headerData(griglia()->columnByName(QString::fromLatin1(c)), Qt::Horizontal)
                                .toString();
        // The list is brought to its first row, so that the three readings follow the order in
        // which the documents were added.
        press(griglia(), Qt::Key_Home);
        for (int i = 0; i < 3; ++i) {
            nomi << cella("DBG_LISRAG_SOC");
            stati << cella("DBG_LISDESCSTATO");
            causale << cella("DBG_LISDCAUSALE");
            press(griglia(), Qt::Key_Down);
        }
        press(griglia(), Qt::Key_Escape);
    }});
    // The caller passes neither customers nor suppliers here, and the names must be shown all the
    // same.
    EXPECT_EQ(Apri_lista_ddt({.testate = &bolle, .ordine = 1, .ricerca = true}), 0);
    EXPECT_EQ(nomi,
              (QStringList{QStringLiteral("FERRO SPA SUD"), QString(),
                           QStringLiteral("L'APE SRL ")})); // a customer: the blank before the empty DE_AGG2 stays
    EXPECT_EQ(stati, (QStringList{QStringLiteral("da non fatturare"), QStringLiteral("da non fatturare"),
                                  QStringLiteral("fatturato")}));
    EXPECT_EQ(causale, (QStringList{QStringLiteral("RESO A FORNITORE"), QStringLiteral("SENZA PARTE"), QString()}));
    // The account codes' headings show their field names.
    EXPECT_EQ(intestazioni, (QStringList{QStringLiteral("MMCC"), QStringLiteral("SSSS")}));
}

// A name typed on a transport document asks "Selezione per": "Clienti"
// seeks among the customers, "Fornitori" or a closed box among the
// suppliers, in the account order; an account without documents gives the
// first document of that order, no choice leaves the list as it was.
TEST_F(ListeDocumenti, TransportDocumentNameSeekAsksCustomersOrSuppliers)
{
    aggiungi(fornitori, {{"MMCC", 4101}, {"SSSS", 8}, {"RAG_SOC", "ZETA FORNITURE"}});
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 9}, {"RAG_SOC", "ZETA CLIENTE"}});
    // The answer to the question, the name typed, whether the party list returns a choice, and the
    // document and index order expected afterwards.
    struct Caso
    {
        int risposta;
        const char *nome;
        bool sceglie;
        int numero, ordine;
    };
    // Documents 1 to 4 belong to accounts 8, 9, 1 and 2. ZETA is customer 9, so document 2, or
    // supplier 8, so document 1. BIANCHI has no documents and gives the first by account, document
    // 3. Without a choice the list stays on 4 in order 1.
    const Caso casi[] = {
        {1, "zeta", true, 2, 4},    {2, "zeta", true, 1, 4},  {0, "zeta", true, 1, 4},
        {1, "bianchi", true, 3, 4}, {1, "zeta", false, 4, 1},
    };
    Tabella bolle(QStringLiteral("BOLLE"));
    locale(bolle);
    // Each number is the record count before the append plus one, so number and record agree.
    for (int ssss : {8, 9, 1, 2})
        aggiungi(bolle, {{"NUMERO", bolle.RecCount() + 1}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", ssss}});
    for (const Caso &k : casi) {
        SCOPED_TRACE(std::to_string(k.risposta) + k.nome);
        const bool sceglie = k.sceglie;
        // Serves as customers list and suppliers list alike: it returns the record the table was
        // brought to, or 0 when no choice is wanted or the table is at its end.
        auto scegli = [sceglie](Tabella &t) { return !sceglie || t.Eof() ? 0 : int(t.RecNo()); };
        Ganci_lib().liste.clienti = scegli;
        Ganci_lib().liste.fornitori = scegli;
        // Calls and answers are reset for each case, so that the count of one question below
        // belongs to this case alone.
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {k.risposta};
        int numero = 0, ordine = 0;
        nella_lista({[&](QWidget *) {
            cerca("DBG_LISRAG_SOC", QString::fromLatin1(k.nome));
            numero = bolle.GetInteger("NUMERO");
            ordine = bolle.IndexOrd();
            press(griglia(), Qt::Key_Escape);
        }});
        EXPECT_EQ(Apri_lista_ddt({.testate = &bolle, .ordine = 1, .clienti = &clienti, .fornitori = &fornitori}), 0);
        EXPECT_EQ(numero, k.numero);
        EXPECT_EQ(ordine, k.ordine);
        ASSERT_EQ(servizi.prompts.calls.size(), 1u);
        EXPECT_EQ(servizi.prompts.calls[0].text, QStringLiteral("Selezione per"));
        EXPECT_EQ(servizi.prompts.calls[0].caption, QStringLiteral(" Verifica "));
        EXPECT_EQ(servizi.prompts.calls[0].captions,
                  (QStringList{QStringLiteral("Clienti"), QStringLiteral("Fornitori")}));
    }
}

// The transport documents and the invoices say nothing while a name seek
// runs (only their text search does); the orders list says " Selezione in
// corso". The transport documents keep the grid's own heading colour.
TEST_F(ListeDocumenti, NameSeekWaitTextAndHeadingColourByList)
{
    // What sets the lists apart: whether the wait text is shown during a name seek, and the
    // heading colour, where an invalid QColor stands for the grid's own.
    struct Riga
    {
        const char *testate;
        int (*apri)(Tabella &testate, Tabella &clienti);
        bool avviso;
        QColor intestazione;
    };
    // The number is EDF3EF in hexadecimal with blue in front: blue ED, green F3 and red EF, which
    // QColor takes in the order red, green, blue.
    const QColor lista_verde(0xEF, 0xF3, 0xED); // 15594479 as $00BBGGRR
    const Riga casi[] = {
        {"BOLLE", [](Tabella &t, Tabella &c) { return Apri_lista_ddt({.testate = &t, .ordine = 1, .clienti = &c}); },
         false, QColor()},
        {"FATTURE", [](Tabella &t, Tabella &c) { return Apri_lista_fatture(t, &c, nullptr, nullptr, nullptr, 1); },
         false, lista_verde},
        {"ORDCLI", [](Tabella &t, Tabella &c) { return Apri_lista_ordini_clienti(t, &c, 1, true, {}, {}); }, true,
         lista_verde},
    };
    for (const Riga &k : casi) {
        SCOPED_TRACE(k.testate);
        Tabella testate(QString::fromLatin1(k.testate));
        locale(testate);
        aggiungi(testate, {{"NUMERO", 1}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 2}});
        QString durante;
        // The customers list opens in the middle of the seek, so the hook can read the status text
        // of that moment.
        Ganci_lib().liste.clienti = [&durante](Tabella &t) {
            durante = lista()->SB_INFO->simpleText();
            return t.Eof() ? 0 : int(t.RecNo());
        };
        // A colour that none of the lists expects, so a reading that never took place is noticed.
        QColor colore(1, 2, 3);
        nella_lista({[&](QWidget *) {
            colore = griglia()->headerColor();
            // Queued for all three lists although only the transport documents ask. The answers
            // are therefore cleared after each round, so that none is left for the next.
            servizi.prompts.answers.push_back(1); // "Clienti", where asked
            cerca("DBG_LISRAG_SOC", QStringLiteral("ROSSI"));
            press(griglia(), Qt::Key_Escape);
        }});
        EXPECT_EQ(k.apri(testate, clienti), 0);
        servizi.prompts.answers.clear();
        // Shows that the hook has run; otherwise an empty text would pass for a list that gives no
        // wait text.
        EXPECT_FALSE(durante.isEmpty());
        EXPECT_EQ(durante == QStringLiteral(" Selezione in corso. Attendere ..."), k.avviso) << durante.toStdString();
        EXPECT_EQ(colore, k.intestazione);
    }
}

// The cheques of one section: the partner column names suppliers for "F";
// a number is sought with the section before it, in the section only; a
// partner with cheques of the other section only leaves the list on the
// first cheque of the section; the text search keeps to the section; after
// the list the table is unscoped and back where it stood.
TEST_F(ListeDocumenti, ChequesListKeepsToItsSection)
{
    Tabella assegni(QStringLiteral("ASSEGNI"));
    locale(assegni);
    // Supplier 4101/9 exists, but its only cheque is of section C, which makes it the partner
    // without cheques in section F.
    aggiungi(fornitori, {{"MMCC", 4101}, {"SSSS", 9}, {"RAG_SOC", "SOLO CLIENTE"}});
    // Shares number A100 and account 4101/2 with the F cheque below, so only the section tells the
    // two apart.
    const uint32_t c1 = aggiungi(
        assegni, {{"TIPO", "C"}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 2}, {"NUMERO", "A100"}, {"NOTE", "X"}});
    const uint32_t f1 = aggiungi(assegni, {{"TIPO", "F"},
                                           {"DATA", kFebbraio},
                                           {"MMCC", 4101},
                                           {"SSSS", 2},
                                           {"NUMERO", "A100"},
                                           {"INCASSATO", 1},
                                           {"NOTE", "CAPARRA"}});
    const uint32_t f2 = aggiungi(
        assegni, {{"TIPO", "F"}, {"DATA", kMarzo}, {"MMCC", 4101}, {"SSSS", 3}, {"NUMERO", "B200"}, {"NOTE", "SALDO"}});
    aggiungi(assegni, {{"TIPO", "C"}, {"DATA", kMarzo}, {"MMCC", 4101}, {"SSSS", 9}, {"NOTE", "CAPARRA"}});
    // The table stands on a cheque of the other section before the opening, and that is where it
    // must return.
    assegni.SetOrder(1);
    assegni.Go(c1);

    QString didascalia, nome;
    uint32_t dopo_numero = 0, dopo_partner = 0;
    int trovati = -1;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        didascalia =
            g->model()->headerData(g->columnByName(QStringLiteral("DBG_LISRAG_SOC")), Qt::Horizontal).toString();
        // Typed in lower case; it must find the A100 of section F, not the one of section C that
        // was added first.
        cerca("DBG_LISNUMERO", QStringLiteral("a100"));
        dopo_numero = assegni.RecNo();
        nome = cella("DBG_LISRAG_SOC");
        // Picked in the suppliers' list: 4101/9 has customer cheques only.
        Ganci_lib().liste.fornitori = [](Tabella &t) {
            t.SetOrder(1);
            // The key is the account followed by the sub-account right-aligned on four places:
            // "4101" and "   9".
            t.Seek(QStringLiteral("4101   9"));
            return int(t.RecNo());
        };
        cerca("DBG_LISRAG_SOC", QStringLiteral("SOLO"));
        dopo_partner = assegni.RecNo();
        su_colonna("DBG_LISNOTE");
        press(griglia(), Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
        // Two cheques carry this note, one in each section, and the count of 1 shows that the
        // search looks only at F.
        if (QLineEdit *b = griglia()->inputBox())
            b->setText(QStringLiteral("caparra"));
        invio();
        trovati = lista()->DBG_SQL->model() ? lista()->DBG_SQL->model()->rowCount() : -1;
        press(lista()->DBG_SQL, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_assegni(assegni, &fornitori, 3, QStringLiteral("F")), 0);
    EXPECT_EQ(didascalia, QStringLiteral("ragione sociale fornitore"));
    EXPECT_EQ(dopo_numero, f1);
    EXPECT_EQ(nome, QStringLiteral("ROSSI SPA ")); // the name, a blank and DE_AGG1 (empty)
    EXPECT_EQ(dopo_partner, f1);                   // the first supplier cheque of order 1
    EXPECT_EQ(trovati, 1);                         // the customer's "CAPARRA" is not listed
    EXPECT_FALSE(assegni.Scoped());
    EXPECT_EQ(assegni.RecNo(), c1);

    // Enter hands the cheque back; the table still goes back to its record.
    nella_lista({[&](QWidget *) {
        // The second opening ends with a choice: the record of B200 is returned, while the table
        // goes back to c1. The caller has to use the returned number and not the table's position.
        cerca("DBG_LISNUMERO", QStringLiteral("B200"));
        invio(griglia());
    }});
    EXPECT_EQ(Apri_lista_assegni(assegni, &fornitori, 3, QStringLiteral("F")), int(f2));
    EXPECT_EQ(assegni.RecNo(), c1);
}

// A customer's name: RAG_SOC, a blank, DE_AGG1 with a blank after it, then
// DE_AGG2; the end is not trimmed, so an empty DE_AGG2 leaves its blank.
TEST_F(ListeDocumenti, ChequesCustomerNameKeepsTheBlankBeforeAnEmptySecondLine)
{
    Tabella assegni(QStringLiteral("ASSEGNI"));
    locale(assegni);
    // Blanks around the stored parts are dropped before joining: "  VERDI  " and "TORINO" give
    // "VERDI TORINO".
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 4}, {"RAG_SOC", "  VERDI  "}, {"DE_AGG2", "TORINO"}});
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 5}, {"RAG_SOC", "BETA"}, {"DE_AGG1", "  VIA PO  "}});
    // With both lines filled there is one blank between the parts, and the blanks stored after SUD
    // do not appear.
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 6}, {"RAG_SOC", "GAMMA"}, {"DE_AGG1", "NORD"}, {"DE_AGG2", "SUD  "}});
    // The sub-account, the cheque number by which the row is sought, and the exact name expected,
    // including any blank at its end.
    const struct
    {
        int ssss;
        const char *numero, *nome;
    } casi[] = {
        {2, "C1", "ROSSI SPA "},   // neither line
        {4, "C2", "VERDI TORINO"}, // no first line: no second blank
        {5, "C3", "BETA VIA PO "}, // the first line's blank stays
        {6, "C4", "GAMMA NORD SUD"},
    };
    for (const auto &c : casi)
        aggiungi(assegni, {{"TIPO", "C"}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", c.ssss}, {"NUMERO", c.numero}});
    QStringList nomi;
    nella_lista({[&](QWidget *) {
        for (const auto &c : casi) {
            // Every cheque has its own number, so the seek brings its row to the front whatever
            // the order of the list.
            cerca("DBG_LISNUMERO", QString::fromLatin1(c.numero));
            nomi << cella("DBG_LISRAG_SOC");
        }
        press(griglia(), Qt::Key_Escape);
    }});
    Apri_lista_assegni(assegni, &clienti, 1, QStringLiteral("C"));
    // The count is checked first because the loop reads nomi by case index.
    ASSERT_EQ(nomi.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nomi[i], QString::fromLatin1(casi[i].nome)) << casi[i].numero;
}
