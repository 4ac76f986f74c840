// The document lists of supplier quotes, stock and packaging movements,
// production sheets, trips, receipts, collections and coupons behind their
// openers: each opens on the caller's header table, seeks a number and a
// name (through the name's own list), searches a name with an apostrophe
// and chooses in the result, leaves the caller's table as it was after Esc
// and keeps its layout per user. Then the shown values and the departures
// of single lists, and the cheques list's section.

#include "liste_documenti_fixture.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/ganci.h"
#include "lists/u_filtroricerche.h"
#include "platform/ui/controls.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <filesystem>
#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// One list: its opener (order 1 of the header, search on), the header's
// number and date fields, the name column and the order a name seek leaves.
struct Caso
{
    const char *nome;
    Lista_documenti tipo;
    const char *testate;
    const char *finale;
    int (*apri)(Tabella &testate, Tabella &clienti, Tabella &fornitori);
    const char *numero; // the number field and its column (DBG_LIS + field)
    const char *data;
    const char *colonna_nome;
    int ordine_nome;
    const char *righe; // detail table ("" none) and its number and date fields
    const char *numero_righe;
    const char *data_righe;
    bool domanda; // "Selezione per" asked before a name is sought or searched
    // Departures from the frame's look: no status while a typed seek runs,
    // the grid's own colours and chooser headings, a result painted too.
    bool seek_muto = false;
    bool aspetto_proprio = false;
    bool risultato_dipinto = false;
};

const Caso kCasi[] = {
    {"PreventiviFornitori", Lista_documenti::PreventiviFornitori, "OFFFOR", "_DBPREFOR.INI",
     [](Tabella &t, Tabella &, Tabella &f) { return Apri_lista_preventivi_fornitori(t, &f, 1, true, {}, {}); },
     "NUMERO", "DATA", "DBG_LISRAG_SOC", 2, "OFFFMOV", "NUMERO", "DATA", false},
    {"Movimenti", Lista_documenti::Movimenti, "MOVMAG", "_DBMOV.INI",
     [](Tabella &t, Tabella &c, Tabella &f) { return Apri_lista_movimenti(t, &c, &f, nullptr, nullptr, 1); },
     "N_REGISTRA", "DATA_REG", "DBG_LISRAG_SOC", 4, "MOVDET", "N_REGISTRA", "DATA_REG", true},
    {"SchedeProduzione", Lista_documenti::SchedeProduzione, "PRODUZIO", "_DBSCHPRO.INI",
     [](Tabella &t, Tabella &, Tabella &) { return Apri_lista_schede_produzione(t, nullptr, 1, true, {}, {}); },
     "NUMERO", "DATA", "DBG_LISDESC", 2, "", "", "", false, false, true},
    {"Trasferte", Lista_documenti::Trasferte, "TRU_TRAS", "_DBTRASFE.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_trasferte(t, &c, 1, true, {}, {}); }, "NUMERO",
     "DATAINI", "DBG_LISRAG_SOC", 7, "", "", "", false},
    {"MovimentiImballi", Lista_documenti::MovimentiImballi, "IMBMOV", "_DBIMBMOV.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_movimenti_imballi(t, &c, 1, true, {}, {}); }, "NUMERO",
     "DATA", "DBG_LISRAG_SOC", 3, "", "", "", false},
    {"Ricevute", Lista_documenti::Ricevute, "RICEVUTE", "_DBRICEVUTE.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_ricevute(t, &c, nullptr, 1); }, "NUMERO", "DATA",
     "DBG_LISRAG_SOC", 3, "", "", "", false, true},
    {"Incassi", Lista_documenti::Incassi, "FATMIN", "_DBINCASSI.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_incassi(t, &c, nullptr, nullptr, 4); }, "NUMOPE",
     "DATAREG", "DBG_LISRAG_SOC", 2, "", "", "", false, true, false, true},
    {"Tagliandi", Lista_documenti::Tagliandi, "TAGLIAND", "_DBTAGLI.INI",
     [](Tabella &t, Tabella &c, Tabella &) { return Apri_lista_tagliandi(t, &c, 1, true, {}, {}); }, "NUMERO", "DATA",
     "DBG_LISRAG_SOC", 2, "", "", "", false},
};

class Archivi : public ListeDocumenti, public ::testing::WithParamInterface<Caso>
{
};

} // namespace

TEST_P(Archivi, SeeksSearchesChoosesAndKeepsItsLayout)
{
    const Caso &k = GetParam();
    const QString numero = QString::fromLatin1(k.numero);
    const QString colonna_numero = QStringLiteral("DBG_LIS") + numero;
    Tabella testate(QString::fromLatin1(k.testate));
    locale(testate);
    // Production sheets name their product: the articles carry the names.
    Tabella articoli(QStringLiteral("ARTICOLI"));
    const bool prodotti = QLatin1String(k.testate) == QLatin1String("PRODUZIO");
    if (prodotti) {
        locale(articoli);
        const char *nomi[] = {"L'APE SRL", "ROSSI SPA", "BIANCHI"};
        for (int i = 0; i < 3; ++i)
            aggiungi(articoli, {{"CODICE", QStringLiteral("ART%1").arg(i + 1)}, {"DESC", nomi[i]}});
        Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &) {
            return t.Eof() ? 0 : int(t.RecNo());
        };
    }
    const QDate date[] = {kGennaio, kFebbraio, kMarzo};
    uint32_t rec[3] = {};
    for (int i = 0; i < 3; ++i) {
        rec[i] = aggiungi(testate, {{k.numero, (i + 1) * 10}, {k.data, date[i]}});
        if (!prodotti)
            modifica(testate, rec[i], {{"MMCC", 4101}, {"SSSS", i + 1}});
        else
            modifica(testate, rec[i], {{"PRODOTTO", QStringLiteral("ART%1").arg(i + 1)}});
    }
    // A movement's party follows its causal: a customers' causal for all.
    Tabella causali(QStringLiteral("CAUSAMAG"));
    if (QLatin1String(k.testate) == QLatin1String("MOVMAG")) {
        locale(causali);
        aggiungi(causali, {{"DESC", "VENDITA"}, {"CLI_FOR", "C"}});
        for (uint32_t r : rec)
            modifica(testate, r, {{"CAUSALE", 1}});
    }
    Tabella righe(QString::fromLatin1(k.righe));
    if (*k.righe) {
        locale(righe);
        for (int n : {20, 20, 10})
            aggiungi(righe, {{k.numero_righe, n}, {k.data_righe, n == 20 ? kFebbraio : kGennaio}, {"DESC", "RIGA"}});
    }

    int iniziale = 0, dopo_numero = 0, dopo_mancante = 0, dopo_nome = 0, trovati = -1, righe_20 = -1;
    QString titolo, nome_visto;
    nella_lista({[&](QWidget *m) {
        titolo = m->windowTitle();
        iniziale = testate.GetInteger(k.numero);
        cerca(colonna_numero.toLatin1().constData(), QStringLiteral("20"));
        dopo_numero = testate.GetInteger(k.numero);
        cerca(colonna_numero.toLatin1().constData(), QStringLiteral("25"));
        dopo_mancante = testate.GetInteger(k.numero);
        if (*k.righe) {
            press(griglia(), Qt::Key_F8);
            righe_20 = righe_di(lista()->DBG_DET);
            press(griglia(), Qt::Key_F8);
        }
        if (k.domanda)
            servizi.prompts.answers.push_back(1); // "Clienti"
        cerca(k.colonna_nome, QStringLiteral("ROSSI"));
        dopo_nome = testate.GetInteger(k.numero);
        nome_visto = cella(k.colonna_nome);
        if (k.domanda)
            servizi.prompts.answers.push_back(1);
        cerca_testo(k.colonna_nome, QStringLiteral("l'ape"));
        trovati = righe_di(lista()->DBG_SQL);
        invio(lista()->DBG_SQL);
    }});
    EXPECT_EQ(k.apri(testate, clienti, fornitori), int(rec[0]));
    EXPECT_EQ(testate.RecNo(), rec[0]);
    EXPECT_EQ(titolo, Titolo_lista_documenti(k.tipo));
    EXPECT_EQ(iniziale, 30);
    EXPECT_EQ(dopo_numero, 20);
    EXPECT_EQ(dopo_mancante, 20);
    EXPECT_EQ(dopo_nome, 20);
    EXPECT_TRUE(nome_visto.startsWith(QStringLiteral("ROSSI SPA"))) << nome_visto.toStdString();
    EXPECT_EQ(trovati, 1);
    EXPECT_EQ(testate.IndexOrd(), k.ordine_nome);
    if (*k.righe) {
        EXPECT_EQ(righe_20, 2);
    }

    // Esc after a filter and a saved layout: the caller's table is left as
    // the list had it, on no record; the next opening reads the layout.
    testate.SetOrder(k.ordine_nome);
    testate.Go(rec[1]);
    const QString nascosta = prodotti ? QStringLiteral("DBG_LISSIGLA") : QStringLiteral("DBG_LISSSSS");
    int filtrati = -1;
    int ordine_lista = -1;
    nella_lista({[&](QWidget *) {
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            f->MEMO_FILTRO->setPlainText(numero + QStringLiteral("=20"));
            EXPECT_TRUE(f->Applica_condizione());
            f->Conferma();
        }});
        lista()->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        filtrati = righe_di(lista()->DBG_SQL);
        press(lista()->DBG_SQL, Qt::Key_Escape);
        ui::DataGrid *g = griglia();
        g->setColumnVisible(g->columnByName(nascosta), false);
        lista()->MENUClick(QStringLiteral("MENU_SALVA"));
        ordine_lista = testate.IndexOrd();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(k.apri(testate, clienti, fornitori), 0);
    EXPECT_EQ(testate.IndexOrd(), ordine_lista);
    EXPECT_TRUE(testate.Eof());
    EXPECT_EQ(filtrati, 1);
    bool nascosta_visibile = true;
    nella_lista({[&](QWidget *) {
        nascosta_visibile = griglia()->columnVisible(griglia()->columnByName(nascosta));
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(k.apri(testate, clienti, fornitori), 0);
    EXPECT_FALSE(nascosta_visibile);
    EXPECT_TRUE(QFile::exists(config(QString::fromLatin1(k.finale))));
    for (const QString &t : messaggi())
        EXPECT_EQ(t, QStringLiteral("Selezione per"));
}

namespace {

// The texts the status bar paints.
class Testi_dipinti : public QObject
{
public:
    QStringList testi;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            testi << static_cast<ui::StatusBar *>(o)->simpleText();
        return false;
    }
};

} // namespace

// The status while a seek runs, the chooser's headings, the current row's
// and the headings' colours, and the result grid's painting.
TEST_P(Archivi, LooksAndStatusFollowTheList)
{
    const Caso &k = GetParam();
    const QString colonna_numero = QStringLiteral("DBG_LIS") + QString::fromLatin1(k.numero);
    Tabella testate(QString::fromLatin1(k.testate));
    locale(testate);
    const QDate date[] = {kGennaio, kFebbraio, kMarzo};
    for (int i = 0; i < 3; ++i)
        aggiungi(testate, {{k.numero, (i + 1) * 10}, {k.data, date[i]}});
    const QColor cella_corrente(216, 233, 216), riga_corrente(0xF0, 0xF0, 0xF0);

    QStringList stati, intestazioni;
    QColor colore_cella, colore_riga, colore_risultato, intestazione, colore_impostato;
    nella_lista({[&](QWidget *) {
        Testi_dipinti spia;
        lista()->SB_INFO->installEventFilter(&spia);
        cerca(colonna_numero.toLatin1().constData(), QStringLiteral("20"));
        lista()->SB_INFO->removeEventFilter(&spia);
        stati = spia.testi;

        ui::DataGrid *g = griglia();
        su_colonna(colonna_numero.toLatin1().constData());
        const QModelIndex i = g->currentIndex();
        colore_cella = Colore_cella(g, i);
        colore_riga = Colore_cella(g, i, true);
        intestazione = g->headerColor();
        colore_impostato = g->currentCellColor();

        lista()->MENUClick(QStringLiteral("MENU_COLONNE"));
        if (QTreeWidget *t = lista()->TTLC_GRIGLIA; t->isVisible())
            intestazioni << t->headerItem()->text(0) << t->headerItem()->text(1);
        press(lista()->TTLC_GRIGLIA, Qt::Key_Escape);

        // The search result's current cell.
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            f->MEMO_FILTRO->setPlainText(QString::fromLatin1(k.numero) + QStringLiteral(">0"));
            EXPECT_TRUE(f->Applica_condizione());
            f->Conferma();
        }});
        lista()->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        ui::DataGrid *r = lista()->DBG_SQL;
        if (r->isVisible() && r->currentIndex().isValid())
            colore_risultato = Colore_cella(r, r->currentIndex());
        press(r, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    k.apri(testate, clienti, fornitori);

    EXPECT_EQ(stati.contains(QStringLiteral(" Selezione in corso. Attendere ...")), !k.seek_muto)
        << stati.join('|').toStdString();
    const QStringList attese = k.aspetto_proprio ? QStringList{QStringLiteral("Colonna"), QStringLiteral("Visibile")}
                                                 : QStringList{QStringLiteral("colonna"), QStringLiteral("visibile")};
    EXPECT_EQ(intestazioni, attese);
    if (k.aspetto_proprio) {
        EXPECT_FALSE(Vicino(colore_cella, cella_corrente));
        EXPECT_FALSE(intestazione.isValid());
    } else {
        EXPECT_TRUE(Vicino(colore_cella, cella_corrente)) << colore_cella.name().toStdString();
        EXPECT_EQ(colore_impostato, cella_corrente);
        EXPECT_EQ(colore_riga, riga_corrente);
        EXPECT_EQ(intestazione, QColor(0xEF, 0xF3, 0xED));
    }
    ASSERT_TRUE(colore_risultato.isValid());
    EXPECT_EQ(Vicino(colore_risultato, cella_corrente), k.risultato_dipinto);
}

INSTANTIATE_TEST_SUITE_P(Liste, Archivi, ::testing::ValuesIn(kCasi),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

namespace {

// The cells of some columns, row by row from the first.
QList<QStringList> celle_righe(int righe, std::initializer_list<const char *> colonne)
{
    QList<QStringList> v;
    ui::DataGrid *g = static_cast<Lista_documenti_base *>(QApplication::activeModalWidget())->DBG_LIS;
    press(g, Qt::Key_Home);
    for (int r = 0; r < righe; ++r) {
        QStringList riga;
        for (const char *c : colonne)
            riga << g->currentIndex().siblingAtColumn(g->columnByName(QString::fromLatin1(c))).data().toString();
        v << riga;
        press(g, Qt::Key_Down);
    }
    return v;
}

// The cells of a column of the detail grid.
QStringList celle_dettaglio(Lista_documenti_base *l, const char *colonna)
{
    QStringList v;
    QAbstractItemModel *m = l->DBG_DET->model();
    for (int r = 0; m && r < m->rowCount(); ++r)
        v << m->index(r, l->DBG_DET->columnByName(QString::fromLatin1(colonna))).data().toString();
    return v;
}

} // namespace

// Supplier quotes: the supplier with DE_AGG1, the state in words whatever
// its case, the grand total as the two totals added, and the detail's
// goods discount in words.
TEST_F(ListeDocumenti, SupplierQuotesShowTheirValuesAndLines)
{
    Tabella preventivi(QStringLiteral("OFFFOR")), righe(QStringLiteral("OFFFMOV"));
    locale(preventivi);
    locale(righe);
    aggiungi(fornitori, {{"MMCC", 4101}, {"SSSS", 7}, {"RAG_SOC", "FERRO SPA"}, {"DE_AGG1", "SUD"}});
    aggiungi(preventivi, {{"NUMERO", 1},
                          {"DATA", kGennaio},
                          {"MMCC", 4101},
                          {"SSSS", 7},
                          {"STATO", "c"},
                          {"TOTIMPO", 100},
                          {"TOTIVA", 22}});
    aggiungi(preventivi, {{"NUMERO", 2}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 99}, {"STATO", "D"}});
    aggiungi(righe, {{"NUMERO", 1}, {"DATA", kGennaio}, {"UM", "sm"}, {"IMPORTO", 5}, {"QTA", 1}});
    aggiungi(righe, {{"NUMERO", 1}, {"DATA", kGennaio}, {"UM", "PZ"}, {"IMPORTO", 1234.5}, {"QTA", 2.5}});
    QList<QStringList> celle;
    QStringList importi, quantita;
    nella_lista({[&](QWidget *) {
        celle = celle_righe(2, {"DBG_LISRAG_SOC", "DBG_LISDESCSTATO", "DBG_LISTGEN", "DBG_LISTOTIMPO"});
        press(griglia(), Qt::Key_Home);
        press(griglia(), Qt::Key_F8);
        importi = celle_dettaglio(lista(), "DBG_DETIMPORTO");
        quantita = celle_dettaglio(lista(), "DBG_DETQTA");
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_preventivi_fornitori(preventivi, &fornitori, 1, true, {}, {}), 0);
    ASSERT_EQ(celle.size(), 2);
    EXPECT_EQ(celle[0], (QStringList{QStringLiteral("FERRO SPA SUD"), QStringLiteral("confermato"),
                                     QStringLiteral("122,00"), QStringLiteral("100,00")}));
    EXPECT_EQ(celle[1], (QStringList{QString(), QStringLiteral("da confermare"), QString(), QString()}));
    EXPECT_EQ(importi, (QStringList{QStringLiteral("sconto merce"), QStringLiteral("1.234,50")}));
    EXPECT_EQ(quantita, (QStringList{QStringLiteral("1"), QStringLiteral("2,5")}));
}

// Supplier orders: the supplier with DE_AGG1 only when both codes are above
// 0 and the supplier exists; the states P, E, I in words, any other empty;
// the total as its picture gives it; the detail's SM and OM in words and an
// IM line with its amount. Ctrl+S takes the name and the character fields
// of ORDFOR and refuses the computed, lookup and number columns.
TEST_F(ListeDocumenti, SupplierOrdersShowTheirValuesLinesAndSearchableColumns)
{
    Tabella ordini(QStringLiteral("ORDFOR")), righe(QStringLiteral("ORDMOVF"));
    locale(ordini);
    locale(righe);
    aggiungi(fornitori, {{"MMCC", 4101}, {"SSSS", 7}, {"RAG_SOC", "FERRO SPA"}, {"DE_AGG1", "SUD"}});
    aggiungi(ordini,
             {{"NUMERO", 1}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 7}, {"STATO", "e"}, {"TGEN", 1234.56}});
    aggiungi(ordini, {{"NUMERO", 2}, {"DATA", kGennaio}, {"MMCC", 0}, {"SSSS", 7}, {"STATO", "X"}});
    aggiungi(ordini, {{"NUMERO", 3}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 99}, {"STATO", "p"}});
    for (auto [um, importo] : {std::pair{"sm", 5.0}, {"OM", 6.0}, {"im", 7.5}})
        aggiungi(righe, {{"NUMERO", 1}, {"DATA", kGennaio}, {"UM", um}, {"IMPORTO", importo}});
    QList<QStringList> celle;
    QStringList importi, ricerche;
    nella_lista({[&](QWidget *) {
        celle = celle_righe(3, {"DBG_LISRAG_SOC", "DBG_LISDESCSTATO", "DBG_LISTGEN"});
        press(griglia(), Qt::Key_Home);
        press(griglia(), Qt::Key_F8);
        importi = celle_dettaglio(lista(), "DBG_DETIMPORTO");
        ricerche = ricerca_per_colonna({"DBG_LISRAG_SOC", "DBG_LISSIGLA_ORD", "DBG_LISNSRIF", "DBG_LISDESCSTATO",
                                        "DBG_LISDESCCOM", "DBG_LISTGEN"});
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ordini_fornitori(ordini, &fornitori, 1, true, {}, {}), 0);
    EXPECT_EQ(celle, (QList<QStringList>{
                         {QStringLiteral("FERRO SPA SUD"), QStringLiteral("evaso"), QStringLiteral("1.234,56")},
                         {QString(), QString(), QString()},
                         {QString(), QStringLiteral("evaso parziale"), QString()}}));
    EXPECT_EQ(importi,
              (QStringList{QStringLiteral("sconto merce"), QStringLiteral("om solo IVA"), QStringLiteral("7,50")}));
    const QString rifiuto = QStringLiteral("ATTENZIONE ! Impossibile effettuare il filtro sulla colonna : ");
    EXPECT_EQ(ricerche, (QStringList{QString(), QString(), QString(), rifiuto + QStringLiteral("descrizione stato"),
                                     rifiuto + QStringLiteral("descrizione commessa"),
                                     rifiuto + QStringLiteral("totale generale")}));
}

// The column chooser acts at once: "note" unchecked is hidden while the
// chooser is still open; the job description, whose table cannot be
// opened, gets its check back off and stays hidden.
TEST_F(ListeDocumenti, ChooserKeepsALookupColumnHiddenWhenItsTableCannotOpen)
{
    Tabella ordini(QStringLiteral("ORDFOR")), commesse(QStringLiteral("DESCCOM"));
    locale(ordini);
    locale(commesse);
    const std::filesystem::path file = commesse.FilePath();
    commesse.Close();
    std::filesystem::rename(file, file.string() + ".via");
    aggiungi(ordini, {{"NUMERO", 1}, {"DATA", kGennaio}, {"COMMESSA", 5}});
    bool note_subito = true, commessa_spuntata = true, commessa_dopo = true, commessa_prima = true;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        const int note = g->columnByName(QStringLiteral("DBG_LISNOTE"));
        const int commessa = g->columnByName(QStringLiteral("DBG_LISDESCCOM"));
        commessa_prima = g->columnVisible(commessa);
        lista()->MENUClick(QStringLiteral("MENU_COLONNE"));
        QTreeWidget *albero = lista()->TTLC_GRIGLIA;
        ASSERT_TRUE(albero->isVisible());
        for (int r = 0; r < albero->topLevelItemCount(); ++r) {
            QTreeWidgetItem *voce = albero->topLevelItem(r);
            if (voce->text(0).trimmed() == QLatin1String("note")) {
                voce->setCheckState(1, Qt::Unchecked);
                note_subito = g->columnVisible(note);
            } else if (voce->text(0).trimmed() == QLatin1String("descrizione commessa")) {
                voce->setCheckState(1, Qt::Checked);
                commessa_spuntata = voce->checkState(1) == Qt::Checked;
            }
        }
        press(albero, Qt::Key_Escape);
        commessa_dopo = g->columnVisible(commessa);
        press(g, Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ordini_fornitori(ordini, &fornitori, 1, true, {}, {}), 0);
    EXPECT_FALSE(commessa_prima);
    EXPECT_FALSE(note_subito);
    EXPECT_FALSE(commessa_spuntata);
    EXPECT_FALSE(commessa_dopo);
    std::filesystem::rename(file.string() + ".via", file);
}

// Contracts: the model's description and the frame's plate sought in upper
// case (empty without the model, the plate empty without the frame), the
// state in words; Ctrl+S refuses the computed vehicle columns and takes
// the stored model code.
TEST_F(ListeDocumenti, ContractsShowTheVehicleAndTheStateInWords)
{
    Tabella contratti(QStringLiteral("CONTRATT")), mezzi(QStringLiteral("MEZZI")), telai(QStringLiteral("MEZZITEL"));
    for (Tabella *t : {&contratti, &mezzi, &telai})
        locale(*t);
    aggiungi(mezzi, {{"CODICE", "MOD1"}, {"DESC", "SCOOTER 125"}});
    aggiungi(telai, {{"CODICE", "MOD1"}, {"TELAIO", "TX1"}, {"TARGA", "AB123CD"}});
    aggiungi(contratti, {{"NUMERO", 1}, {"DATA", kGennaio}, {"MEZZO", "mod1"}, {"TELAIO", "tx1"}, {"STATO", "f"}});
    aggiungi(contratti, {{"NUMERO", 2}, {"DATA", kGennaio}, {"MEZZO", "MOD1"}, {"STATO", "A"}});
    aggiungi(contratti, {{"NUMERO", 3}, {"DATA", kGennaio}, {"TELAIO", "TX1"}, {"STATO", "Z"}});
    aggiungi(contratti, {{"NUMERO", 4}, {"DATA", kGennaio}, {"MEZZO", "MOD2"}, {"TELAIO", "TX1"}});
    QList<QStringList> celle;
    QStringList ricerche;
    nella_lista({[&](QWidget *) {
        celle = celle_righe(4, {"DBG_LISDESCMEZZO", "DBG_LISTARGA", "DBG_LISDESCSTATO"});
        ricerche = ricerca_per_colonna({"DBG_LISDESCMEZZO", "DBG_LISTARGA", "DBG_LISDESCSTATO", "DBG_LISMEZZO"});
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_contratti(contratti, &clienti, 1, true, {}, {}), 0);
    EXPECT_EQ(celle, (QList<QStringList>{
                         {QStringLiteral("SCOOTER 125"), QStringLiteral("AB123CD"), QStringLiteral("Fatturato")},
                         {QStringLiteral("SCOOTER 125"), QString(), QStringLiteral("Annullato")},
                         {QString(), QString(), QStringLiteral("Aperto")},
                         {QString(), QString(), QStringLiteral("Aperto")}}));
    const QString rifiuto = QStringLiteral("ATTENZIONE ! Impossibile effettuare il filtro sulla colonna : ");
    EXPECT_EQ(ricerche, (QStringList{rifiuto + QStringLiteral("descrizione mezzo"), rifiuto + QStringLiteral("targa"),
                                     rifiuto + QStringLiteral("descrizione stato"), QString()}));
}

// Invoices: an invoice and a credit note of the same number and date show
// each the lines of its own causal; the causal in lower case; a warranty
// line reads "garanzia" whatever its unit; an invoice not sent has empty
// e-invoice cells; a user number naming no user shows nothing.
TEST_F(ListeDocumenti, InvoicesShowTheLinesOfTheirCausal)
{
    Tabella fatture(QStringLiteral("FATTURE")), righe(QStringLiteral("FATMOV")), causali(QStringLiteral("CAUSAMAG"));
    for (Tabella *t : {&fatture, &righe, &causali})
        locale(*t);
    aggiungi(causali, {{"DESC", "FATTURA"}});
    aggiungi(causali, {{"DESC", "NOTA DI CREDITO"}});
    aggiungi(fatture, {{"NUMERO", 4},
                       {"DATA", kGennaio},
                       {"CODCAUSA", 1},
                       {"MMCC", 4101},
                       {"SSSS", 1},
                       {"FILE_PA", "IT0123456_00001.xml"},
                       {"DATAINV", kFebbraio},
                       {"TGEN", 1234.5},
                       {"N_REGISTRA", 99}});
    aggiungi(fatture, {{"NUMERO", 4}, {"DATA", kGennaio}, {"CODCAUSA", 2}, {"MMCC", 4101}, {"SSSS", 2}});
    aggiungi(righe,
             {{"NUMERO", 4}, {"DATA", kGennaio}, {"CODCAUSA", 1}, {"UM", "pz"}, {"GARANZIA", "S"}, {"IMPORTO", 8}});
    aggiungi(righe, {{"NUMERO", 4}, {"DATA", kGennaio}, {"CODCAUSA", 1}, {"UM", "sm"}, {"IMPORTO", 5}});
    aggiungi(righe, {{"NUMERO", 4}, {"DATA", kGennaio}, {"CODCAUSA", 2}, {"UM", "PZ"}, {"IMPORTO", 1234.5}});
    QList<QStringList> celle;
    QStringList fattura, nota;
    nella_lista({[&](QWidget *) {
        celle = celle_righe(2, {"DBG_LISDCAUSALE", "DBG_LISRAG_SOC", "DBG_LISFILE_PA", "DBG_LISDATAINV", "DBG_LISTGEN",
                                "DBG_LISN_REGISTRA"});
        press(griglia(), Qt::Key_Home);
        press(griglia(), Qt::Key_F8);
        fattura = celle_dettaglio(lista(), "DBG_DETIMPORTO");
        press(griglia(), Qt::Key_Down);
        nota = celle_dettaglio(lista(), "DBG_DETIMPORTO");
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_fatture(fatture, nullptr, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(celle, (QList<QStringList>{{QStringLiteral("fattura"), QStringLiteral("L'APE SRL "),
                                          QStringLiteral("IT0123456_00001.xml"), QStringLiteral("20.02.2025"),
                                          QStringLiteral("1.234,50"), QString()},
                                         {QStringLiteral("nota di credito"), QStringLiteral("ROSSI SPA "), QString(),
                                          QString(), QString(), QString()}}));
    EXPECT_EQ(fattura, (QStringList{QStringLiteral("garanzia"), QStringLiteral("sconto merce")}));
    EXPECT_EQ(nota, (QStringList{QStringLiteral("1.234,50")}));
}

// Stock movements: the party and the causal's description follow the
// causal (a supplier's with DE_AGG1 only, a customer's with both lines,
// none for causal 0 or a deleted causal); the detail's amount reads
// "garanzia" or the unit's words; a typed date is completed, a date that
// does not exist is said so.
TEST_F(ListeDocumenti, MovementsShowThePartyOfTheCausal)
{
    Tabella movimenti(QStringLiteral("MOVMAG")), righe(QStringLiteral("MOVDET")), causali(QStringLiteral("CAUSAMAG"));
    for (Tabella *t : {&movimenti, &righe, &causali})
        locale(*t);
    aggiungi(causali, {{"DESC", "CARICO"}, {"CLI_FOR", "f"}});
    aggiungi(causali, {{"DESC", "VENDITA"}, {"CLI_FOR", "C"}});
    const uint32_t cancellata = aggiungi(causali, {{"DESC", "VECCHIA"}, {"CLI_FOR", "C"}});
    causali.Go(cancellata);
    causali.Delete();
    causali.Commit();
    aggiungi(fornitori, {{"MMCC", 4101}, {"SSSS", 7}, {"RAG_SOC", "FERRO SPA"}, {"DE_AGG1", "SUD"}});
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 7}, {"RAG_SOC", "CLIENTE SETTE"}, {"DE_AGG1", "A"}, {"DE_AGG2", "B"}});
    const QDate oggi(QDate::currentDate().year(), 1, 10);
    for (int i = 0; i < 4; ++i)
        aggiungi(movimenti, {{"N_REGISTRA", i + 1},
                             {"DATA_REG", i == 1 ? oggi : kMarzo},
                             {"CAUSALE", i == 2 ? 0 : (i == 3 ? 3 : i + 1)},
                             {"MMCC", 4101},
                             {"SSSS", 7}});
    aggiungi(righe, {{"N_REGISTRA", 1}, {"DATA_REG", kMarzo}, {"UM", "PZ"}, {"GARANZIA", "S"}, {"IMPORTO", 9}});
    aggiungi(righe, {{"N_REGISTRA", 1}, {"DATA_REG", kMarzo}, {"UM", "im"}, {"IMPORTO", 9}});
    aggiungi(righe, {{"N_REGISTRA", 1}, {"DATA_REG", kMarzo}, {"UM", "PZ"}, {"IMPORTO", 9}});
    QList<QStringList> celle;
    QStringList importi;
    int dopo_data = 0;
    nella_lista({[&](QWidget *) {
        celle = celle_righe(4, {"DBG_LISRAG_SOC", "DBG_LISDCAUSALE"});
        press(griglia(), Qt::Key_Home);
        press(griglia(), Qt::Key_F8);
        importi = celle_dettaglio(lista(), "DBG_DETIMPORTO");
        su_colonna("DBG_LISDATA_REG");
        griglia()->openInputBox(ui::DataGrid::InputMode::Seek, QStringLiteral("10.01.    "), -1);
        invio();
        dopo_data = movimenti.GetInteger("N_REGISTRA");
        su_colonna("DBG_LISDATA_REG");
        griglia()->openInputBox(ui::DataGrid::InputMode::Seek, QStringLiteral("31.02.2024"), -1);
        invio();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_movimenti(movimenti, nullptr, nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(celle, (QList<QStringList>{{QStringLiteral("FERRO SPA SUD"), QStringLiteral("CARICO")},
                                         {QStringLiteral("CLIENTE SETTE A B"), QStringLiteral("VENDITA")},
                                         {QString(), QString()},
                                         {QString(), QString()}}));
    EXPECT_EQ(importi, (QStringList{QStringLiteral("garanzia"), QStringLiteral("om a costo"), QStringLiteral("9,00")}));
    EXPECT_EQ(dopo_data, 2);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE ! 31.02.2024 non è una data valida")});
}

// The detail's kind column keeps the grid's own width in every list; the
// supplier orders centre kind, unit and VAT code and make the price a
// button column (its button does nothing), the movements leave them at the
// left.
TEST_F(ListeDocumenti, DetailCodeColumnsLookAsEachListHasThem)
{
    Tabella ordini(QStringLiteral("ORDFOR")), righe_ordini(QStringLiteral("ORDMOVF"));
    Tabella movimenti(QStringLiteral("MOVMAG")), righe_movimenti(QStringLiteral("MOVDET"));
    for (Tabella *t : {&ordini, &righe_ordini, &movimenti, &righe_movimenti})
        locale(*t);
    aggiungi(ordini, {{"NUMERO", 1}, {"DATA", kGennaio}});
    aggiungi(righe_ordini, {{"NUMERO", 1}, {"DATA", kGennaio}, {"TIPO", "a"}, {"UM", "pz"}, {"IVA", "22"}});
    aggiungi(movimenti, {{"N_REGISTRA", 1}, {"DATA_REG", kMarzo}});
    aggiungi(righe_movimenti, {{"N_REGISTRA", 1}, {"DATA_REG", kMarzo}, {"TIPO", "a"}, {"UM", "pz"}, {"IVA", "22"}});
    struct Caso_righe
    {
        const char *nome;
        std::function<int()> apri;
        Qt::Alignment allineamento;
        bool pulsante_prezzo;
    };
    const Caso_righe casi[] = {
        {"OrdiniFornitori", [&] { return Apri_lista_ordini_fornitori(ordini, &fornitori, 1, true, {}, {}); },
         Qt::AlignCenter, true},
        {"Movimenti", [&] { return Apri_lista_movimenti(movimenti, nullptr, nullptr, nullptr, nullptr, 1); },
         Qt::AlignLeft | Qt::AlignVCenter, false},
    };
    for (const Caso_righe &k : casi) {
        SCOPED_TRACE(k.nome);
        QStringList testi;
        std::vector<Qt::Alignment> allineamenti;
        int larghezza_tipo = 0;
        bool pulsante = false;
        nella_lista({[&](QWidget *) {
            press(griglia(), Qt::Key_F8);
            ui::DataGrid *det = lista()->DBG_DET;
            QAbstractItemModel *m = det->model();
            for (const char *c : {"DBG_DETTIPO", "DBG_DETUM", "DBG_DETIVA"}) {
                const QModelIndex i = m->index(0, det->columnByName(QString::fromLatin1(c)));
                testi << i.data().toString();
                allineamenti.push_back(Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt()));
            }
            larghezza_tipo = det->header()->sectionSize(det->columnByName(QStringLiteral("DBG_DETTIPO")));
            const int prezzo = det->columnByName(QStringLiteral("DBG_DETPREZZO"));
            pulsante = prezzo >= 0 && bool(det->gridModel()->columns()[size_t(prezzo)].onButton);
            press(griglia(), Qt::Key_Escape);
        }});
        EXPECT_EQ(k.apri(), 0);
        EXPECT_EQ(testi, (QStringList{QStringLiteral("A"), QStringLiteral("PZ"), QStringLiteral("22")}));
        EXPECT_EQ(allineamenti, std::vector<Qt::Alignment>(3, k.allineamento));
        EXPECT_EQ(larghezza_tipo, ui::GridColumn{}.width);
        EXPECT_EQ(pulsante, k.pulsante_prezzo);
    }
}

// Production sheets: the product's description, the quantity available
// (produced less packed, no zero decimals) and the closed mark; a product
// sought that no sheet makes leaves the list on the first sheet of order 2.
TEST_F(ListeDocumenti, ProductionSheetsShowTheProductAndWhatIsLeft)
{
    Tabella schede(QStringLiteral("PRODUZIO")), articoli(QStringLiteral("ARTICOLI"));
    locale(schede);
    locale(articoli);
    aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "VITE INOX"}});
    aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "DADO M6"}});
    aggiungi(schede, {{"NUMERO", 1}, {"DATA", kGennaio}, {"PRODOTTO", "VITE"}, {"QTA", 10}, {"QTAUTI", 2.5}});
    aggiungi(schede, {{"NUMERO", 2}, {"DATA", kGennaio}, {"PRODOTTO", "BULLONE"}, {"QTA", 3}, {"CHIUSA", 1}});
    Ganci_lib().liste.articoli = [](Tabella &t, Parametri_lista_articoli &) { return t.Eof() ? 0 : int(t.RecNo()); };
    QList<QStringList> celle;
    int dopo = 0, ordine = 0;
    nella_lista({[&](QWidget *) {
        celle = celle_righe(2, {"DBG_LISDESC", "DBG_LISQTADIF", "DBG_LISCHIUSA"});
        cerca("DBG_LISDESC", QStringLiteral("DADO"));
        dopo = schede.GetInteger("NUMERO");
        ordine = schede.IndexOrd();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_schede_produzione(schede, &articoli, 1, true, {}, {}), 0);
    EXPECT_EQ(celle, (QList<QStringList>{{QStringLiteral("VITE INOX"), QStringLiteral("7,5"), QString()},
                                         {QString(), QStringLiteral("3"), QStringLiteral("X")}}));
    EXPECT_EQ(dopo, 2); // "BULLONE" comes first by product
    EXPECT_EQ(ordine, 2);
}

// Trips (in the customer's order): the states and means of travel in
// words, the agent by record number, the make-up artist and the hotel by
// code; opened in that order the focus stays on the number; an agent picked who has
// no trip leaves the list on the first trip of order 4; a search on the
// artist's name lists the trips of that artist.
TEST_F(ListeDocumenti, TripsShowTheirPeopleAndPlaces)
{
    Tabella trasferte(QStringLiteral("TRU_TRAS")), agenti(QStringLiteral("AGENTI")), nomi(QStringLiteral("TRU_NOMI")),
        alberghi(QStringLiteral("TRU_ALBE"));
    for (Tabella *t : {&trasferte, &agenti, &nomi, &alberghi})
        locale(*t);
    aggiungi(agenti, {{"NOMINATIVO", "MARIO NERI"}});
    aggiungi(agenti, {{"NOMINATIVO", "SENZA VIAGGI"}});
    aggiungi(nomi, {{"CODICE", "T1"}, {"NOME", "ANNA TRUCCO"}});
    aggiungi(alberghi, {{"CODICE", "H1"}, {"NOME", "HOTEL MARE"}});
    aggiungi(trasferte, {{"NUMERO", 1},
                         {"DATA", kGennaio},
                         {"STATO", "x"},
                         {"TIPOTRA", "b"},
                         {"CODAGE", 1},
                         {"CODTRU", "T1"},
                         {"ALBERGO", "H1"},
                         {"MMCC", 4101},
                         {"SSSS", 2}});
    aggiungi(trasferte, {{"NUMERO", 2}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 1}});
    QList<QStringList> celle;
    QString fuoco;
    int dopo_agente = 0, trovati = -1;
    // The agents' list picks the agent without trips.
    QStringList colonne_agenti;
    Ganci_lib().liste.lista = [&colonne_agenti](Tabella &t, const Parametri_lista &p) {
        for (const Colonna_lista_generica &c : p.colonne)
            colonne_agenti << c.campo + QLatin1Char('/') + QString::number(c.ordine);
        t.Go(2);
        return 2;
    };
    nella_lista({[&](QWidget *) {
        fuoco = griglia()->model()->headerData(griglia()->focusedColumn(), Qt::Horizontal).toString();
        celle = celle_righe(2, {"DBG_LISDESCSTATO", "DBG_LISTIPOTRA", "DBG_LISNOMINATIVO", "DBG_LISNOMETRU",
                                "DBG_LISNOMEALB", "DBG_LISRAG_SOC"});
        cerca("DBG_LISNOMINATIVO", QStringLiteral("SENZA"));
        dopo_agente = trasferte.GetInteger("NUMERO");
        cerca_testo("DBG_LISNOMETRU", QStringLiteral("anna"));
        trovati = righe_di(lista()->DBG_SQL);
        press(lista()->DBG_SQL, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_trasferte(trasferte, &clienti, 7, true, {}, {}), 0);
    EXPECT_EQ(fuoco, QStringLiteral("numero"));
    EXPECT_EQ(celle, (QList<QStringList>{
                         {QString(), QString(), QString(), QString(), QString(), QStringLiteral("L'APE SRL ")},
                         {QStringLiteral("annullata"), QStringLiteral("aereo"), QStringLiteral("MARIO NERI"),
                          QStringLiteral("ANNA TRUCCO"), QStringLiteral("HOTEL MARE"), QStringLiteral("ROSSI SPA ")}}));
    EXPECT_EQ(dopo_agente, 2); // trip 2 has no agent: first in order 4
    // The agents' code shown from its field, sought by record number.
    EXPECT_EQ(colonne_agenti, (QStringList{QStringLiteral("CODICE/-1"), QStringLiteral("NOMINATIVO/1")}));
    EXPECT_EQ(trovati, 1);
}

// Packaging movements, receipts, collections and coupons: the kinds and
// states in words, names and descriptions from their tables, empty for
// codes that are 0, missing or deleted.
TEST_F(ListeDocumenti, PlainListsShowKindsStatesAndDescriptions)
{
    Tabella imballi(QStringLiteral("IMBMOV")), ricevute(QStringLiteral("RICEVUTE")), incassi(QStringLiteral("FATMIN")),
        tagliandi(QStringLiteral("TAGLIAND")), causali(QStringLiteral("CAUSAMAG")), tipi(QStringLiteral("TAB_TPA"));
    for (Tabella *t : {&imballi, &ricevute, &incassi, &tagliandi, &causali, &tipi})
        locale(*t);
    aggiungi(causali, {{"DESC", "RICEVUTA"}});
    aggiungi(tipi, {{"CODICE", "B"}, {"DESC", "BONIFICO"}});
    for (const char *tipo : {"e", "X", ""})
        aggiungi(imballi, {{"NUMERO", imballi.RecCount() + 1}, {"DATA", kGennaio}, {"TIPO", tipo}});
    aggiungi(ricevute, {{"NUMERO", 1}, {"DATA", kGennaio}, {"CODCAUSA", 1}, {"MMCC", 4101}, {"SSSS", 3}});
    aggiungi(ricevute, {{"NUMERO", 2}, {"DATA", kGennaio}, {"CODCAUSA", 5}});
    aggiungi(incassi, {{"NUMOPE", 1}, {"NUMERO", 7}, {"DATA", kGennaio}, {"TIPOINC", "B"}, {"CODCAUSA", 1}});
    aggiungi(incassi, {{"NUMOPE", 2}, {"NUMERO", 8}, {"DATA", kGennaio}, {"TIPOINC", "Z"}});
    aggiungi(tagliandi, {{"NUMERO", 1}, {"DATA", kGennaio}, {"STATO", "R"}, {"MMCC", 4101}, {"SSSS", 1}});
    aggiungi(tagliandi, {{"NUMERO", 2}, {"DATA", kGennaio}, {"STATO", "Q"}});

    struct Vista
    {
        int (*apri)(Tabella &, Tabella &);
        Tabella *testate;
        std::initializer_list<const char *> colonne;
        QList<QStringList> attese;
    };
    const Vista viste[] = {
        {[](Tabella &t, Tabella &c) { return Apri_lista_movimenti_imballi(t, &c, 1, true, {}, {}); },
         &imballi,
         {"DBG_LISDESCTIPO", "DBG_LISNUMDOC"},
         {{QStringLiteral("Carico Cliente"), QString()},
          {QStringLiteral("** ERRORE **"), QString()},
          {QString(), QString()}}},
        {[](Tabella &t, Tabella &c) { return Apri_lista_ricevute(t, &c, nullptr, 1); },
         &ricevute,
         {"DBG_LISDCAUSALE", "DBG_LISRAG_SOC"},
         {{QStringLiteral("RICEVUTA"), QStringLiteral("BIANCHI ")}, {QString(), QString()}}},
        {[](Tabella &t, Tabella &c) { return Apri_lista_incassi(t, &c, nullptr, nullptr, 4); },
         &incassi,
         {"DBG_LISDESCINC", "DBG_LISDCAUSALE"},
         {{QStringLiteral("BONIFICO"), QStringLiteral("RICEVUTA")}, {QString(), QString()}}},
        {[](Tabella &t, Tabella &c) { return Apri_lista_tagliandi(t, &c, 1, true, {}, {}); },
         &tagliandi,
         {"DBG_LISDESCSTATO", "DBG_LISRAG_SOC", "DBG_LISMMCC"},
         {{QStringLiteral("ritirato"), QStringLiteral("L'APE SRL "), QStringLiteral("4101")},
          {QString(), QString(), QString()}}},
    };
    for (const Vista &v : viste) {
        QList<QStringList> celle;
        nella_lista({[&](QWidget *) {
            celle = celle_righe(int(v.attese.size()), v.colonne);
            press(griglia(), Qt::Key_Escape);
        }});
        EXPECT_EQ(v.apri(*v.testate, clienti), 0);
        EXPECT_EQ(celle, v.attese) << v.testate->Nome().toStdString();
    }
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

// Job sheets: the mechanic's name read by record number (empty for 0, past
// the end or deleted), states and kinds of work in words; a mechanic's name
// or code typed reaches his first sheet in the mechanic's order, and his
// name is searched.
TEST_F(ListeDocumenti, JobSheetsShowSeekAndSearchTheirMechanic)
{
    Tabella schede(QStringLiteral("OFFICINA")), meccanici(QStringLiteral("MECCANI"));
    locale(schede);
    locale(meccanici);
    aggiungi(meccanici, {{"NOMINATIVO", "ANNA BIANCHI"}, {"CODICE", 1}});
    const uint32_t via = aggiungi(meccanici, {{"NOMINATIVO", "MARCO ROSSI"}, {"CODICE", 2}});
    aggiungi(meccanici, {{"NOMINATIVO", "LUCA VERDI"}, {"CODICE", 3}});
    meccanici.Go(via);
    meccanici.Delete();
    meccanici.Commit();
    aggiungi(schede, {{"NUMERO", 1}, {"DATA", kGennaio}, {"MECCANICO", 3}, {"STATO", "f"}, {"T_LAV", "g"}});
    aggiungi(schede, {{"NUMERO", 2}, {"DATA", kGennaio}, {"STATO", "S"}, {"T_LAV", "X"}});
    aggiungi(schede, {{"NUMERO", 3}, {"DATA", kGennaio}, {"MECCANICO", 9}});
    aggiungi(schede, {{"NUMERO", 4}, {"DATA", kFebbraio}, {"MECCANICO", 2}, {"STATO", "A"}, {"T_LAV", "m"}});
    aggiungi(schede, {{"NUMERO", 5}, {"DATA", kMarzo}, {"MECCANICO", 1}});
    QList<QStringList> celle;
    int dopo_nome = 0, ordine_nome = 0, dopo_codice = 0, trovati = -1;
    nella_lista({[&](QWidget *) {
        celle = celle_righe(5, {"DBG_LISNOMINATIVO", "DBG_LISDESCSTATO", "DBG_LISDESCLAV"});
        press(griglia(), Qt::Key_End);
        cerca("DBG_LISNOMINATIVO", QStringLiteral("luca"));
        dopo_nome = schede.GetInteger("NUMERO");
        ordine_nome = schede.IndexOrd();
        cerca("DBG_LISMECCANICO", QStringLiteral("1"));
        dopo_codice = schede.GetInteger("NUMERO");
        cerca_testo("DBG_LISNOMINATIVO", QStringLiteral("verdi"));
        trovati = righe_di(lista()->DBG_SQL);
        press(lista()->DBG_SQL, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_schede_officina(schede, &clienti, 1, true, {}, {}), 0);
    EXPECT_EQ(celle, (QList<QStringList>{
                         {QStringLiteral("LUCA VERDI"), QStringLiteral("Fatturata"), QStringLiteral("Garanzia")},
                         {QString(), QStringLiteral("Chiusa/Annullata"), QString()},
                         {QString(), QStringLiteral("Aperta"), QString()},
                         {QString(), QStringLiteral("Aperta"), QStringLiteral("Messa su strada")},
                         {QStringLiteral("ANNA BIANCHI"), QStringLiteral("Aperta"), QString()}}));
    EXPECT_EQ(dopo_nome, 1);
    EXPECT_EQ(ordine_nome, 2);
    EXPECT_EQ(dopo_codice, 5);
    EXPECT_EQ(trovati, 1);
}

// A document form loading a job sheet: only the open sheets (state empty or
// "A", any case) are listed, by date with the last on the cursor; a typed
// number seeks; after the choice the table is unfiltered, in its own order,
// on the sheet chosen.
TEST_F(ListeDocumenti, DocumentFormsListOnlyTheOpenJobSheets)
{
    Tabella schede(QStringLiteral("OFFICINA"));
    locale(schede);
    aggiungi(schede, {{"NUMERO", 1}, {"DATA", kGennaio}, {"STATO", "F"}});
    aggiungi(schede, {{"NUMERO", 2}, {"DATA", kGennaio}, {"STATO", "S"}});
    const uint32_t tre = aggiungi(schede, {{"NUMERO", 3}, {"DATA", kMarzo}});
    aggiungi(schede, {{"NUMERO", 4}, {"DATA", kFebbraio}, {"STATO", "a"}});
    aggiungi(schede, {{"NUMERO", 5}, {"DATA", kGennaio}, {"STATO", "A"}});
    aggiungi(schede, {{"NUMERO", 6}, {"DATA", kMarzo}, {"STATO", "F"}});
    schede.SetOrder(1);
    QList<QStringList> celle;
    int all_apertura = 0, dopo_numero = 0;
    nella_lista({[&](QWidget *) {
        all_apertura = schede.GetInteger("NUMERO");
        celle = celle_righe(4, {"DBG_LISNUMERO", "DBG_LISDESCSTATO"});
        cerca("DBG_LISNUMERO", QStringLiteral("4"));
        dopo_numero = schede.GetInteger("NUMERO");
        cerca("DBG_LISNUMERO", QStringLiteral("3"));
        invio(griglia());
    }});
    EXPECT_EQ(Apri_lista_schede_aperte(schede, &clienti), int(tre));
    EXPECT_EQ(all_apertura, 3);
    // Three rows only: the fourth step stays on the last.
    EXPECT_EQ(celle, (QList<QStringList>{{QStringLiteral("5"), QStringLiteral("Aperta")},
                                         {QStringLiteral("4"), QStringLiteral("Aperta")},
                                         {QStringLiteral("3"), QStringLiteral("Aperta")},
                                         {QStringLiteral("3"), QStringLiteral("Aperta")}}));
    EXPECT_EQ(dopo_numero, 4);
    EXPECT_TRUE(schede.QueryText().isEmpty());
    EXPECT_EQ(schede.IndexOrd(), 1);
    EXPECT_EQ(schede.RecNo(), tre);
    int viste = 0;
    for (schede.GoTop(); !schede.Eof(); schede.Skip())
        ++viste;
    EXPECT_EQ(viste, 6);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('|').toStdString();
}

// Receipts: the account-code columns have no caption and show their fields.
TEST_F(ListeDocumenti, ReceiptsHeadTheAccountCodesWithTheirFields)
{
    Tabella ricevute(QStringLiteral("RICEVUTE"));
    locale(ricevute);
    aggiungi(ricevute, {{"NUMERO", 1}, {"DATA", kGennaio}});
    QStringList intestazioni;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        for (const char *c : {"DBG_LISMMCC", "DBG_LISSSSS", "DBG_LISRAG_SOC"})
            intestazioni << g->model()->headerData(g->columnByName(QString::fromLatin1(c)), Qt::Horizontal).toString();
        press(g, Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_ricevute(ricevute, &clienti, nullptr, 1), 0);
    EXPECT_EQ(intestazioni, (QStringList{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("cliente")}));
}

// A customer seek landing outside the caller's condition goes back to the
// record it left, the customer order staying the list's order.
TEST_F(ListeDocumenti, CustomerSeekOutsideTheConditionKeepsTheRecordAndTheOrder)
{
    Tabella tagliandi(QStringLiteral("TAGLIAND"));
    locale(tagliandi);
    aggiungi(tagliandi, {{"NUMERO", 1}, {"DATA", kGennaio}, {"STATO", "I"}, {"MMCC", 4101}, {"SSSS", 1}});
    aggiungi(tagliandi, {{"NUMERO", 2}, {"DATA", kGennaio}, {"STATO", "R"}, {"MMCC", 4101}, {"SSSS", 2}});
    aggiungi(tagliandi, {{"NUMERO", 3}, {"DATA", kGennaio}, {"STATO", "R"}});
    int numero = 0, ordine = 0;
    nella_lista({[&](QWidget *) {
        cerca("DBG_LISRAG_SOC", QStringLiteral("L'APE"));
        numero = tagliandi.GetInteger("NUMERO");
        ordine = tagliandi.IndexOrd();
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_tagliandi(tagliandi, &clienti, 1, true, QStringLiteral("STATO=\"R\""), {}), 0);
    EXPECT_EQ(numero, 3);
    EXPECT_EQ(ordine, 2);
}

// Leaving the column chooser with Esc puts the list on its first column.
TEST_F(ListeDocumenti, ColumnChooserEscReturnsToTheFirstColumn)
{
    Tabella tagliandi(QStringLiteral("TAGLIAND"));
    locale(tagliandi);
    aggiungi(tagliandi, {{"NUMERO", 1}, {"DATA", kGennaio}, {"OGGETTO", "FRENI"}});
    QString prima, dopo;
    nella_lista({[&](QWidget *) {
        ui::DataGrid *g = griglia();
        su_colonna("DBG_LISOGGETTO");
        prima = g->gridModel()->columns()[size_t(g->focusedColumn())].name;
        lista()->MENUClick(QStringLiteral("MENU_COLONNE"));
        press(lista()->TTLC_GRIGLIA, Qt::Key_Escape);
        dopo = g->gridModel()->columns()[size_t(g->focusedColumn())].name;
        press(g, Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_tagliandi(tagliandi, &clienti, 1, true, {}, {}), 0);
    EXPECT_EQ(prima, QStringLiteral("DBG_LISOGGETTO"));
    EXPECT_EQ(dopo, QStringLiteral("DBG_LISNUMERO"));
}

// Coupons: a seek on the contact name makes that order current and a later
// search sorts by name, date and number.
TEST_F(ListeDocumenti, CouponsSearchInTheOrderOfTheLastSeek)
{
    Tabella tagliandi(QStringLiteral("TAGLIAND"));
    locale(tagliandi);
    aggiungi(tagliandi, {{"NUMERO", 1}, {"DATA", kGennaio}, {"NOMINATIVO", "ZETA"}, {"OGGETTO", "FRENI"}});
    aggiungi(tagliandi, {{"NUMERO", 2}, {"DATA", kGennaio}, {"NOMINATIVO", "ALFA"}, {"OGGETTO", "FRENI"}});
    QStringList nomi;
    int ordine = 0;
    nella_lista({[&](QWidget *) {
        cerca("DBG_LISNOMINATIVO", QStringLiteral("ZE"));
        ordine = tagliandi.IndexOrd();
        cerca_testo("DBG_LISOGGETTO", QStringLiteral("fren"));
        ui::DataGrid *g = lista()->DBG_SQL;
        for (int r = 0; g->model() && r < g->model()->rowCount(); ++r)
            nomi << g->model()->index(r, g->columnByName(QStringLiteral("DBG_LISNOMINATIVO"))).data().toString();
        press(g, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_tagliandi(tagliandi, &clienti, 1, true, {}, {}), 0);
    EXPECT_EQ(ordine, 4);
    EXPECT_EQ(nomi, (QStringList{QStringLiteral("ALFA"), QStringLiteral("ZETA")}));
}

// The cheques of one section: the customers' name with both further lines,
// the collected box, and the advanced filter kept to the section.
TEST_F(ListeDocumenti, ChequesAdvancedFilterKeepsToTheSection)
{
    Tabella assegni(QStringLiteral("ASSEGNI"));
    locale(assegni);
    aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 8}, {"RAG_SOC", "OTTO"}, {"DE_AGG1", "SRL"}, {"DE_AGG2", "MILANO"}});
    aggiungi(assegni,
             {{"TIPO", "C"}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 8}, {"IMPORTO", 50}, {"INCASSATO", 1}});
    aggiungi(assegni, {{"TIPO", "F"}, {"DATA", kGennaio}, {"MMCC", 4101}, {"SSSS", 8}, {"IMPORTO", 50}});
    QString nome, incassato;
    int filtrati = -1;
    nella_lista({[&](QWidget *) {
        nome = cella("DBG_LISRAG_SOC");
        ui::DataGrid *g = griglia();
        incassato = g->currentIndex()
                                .siblingAtColumn(g->columnByName(QStringLiteral("DBG_LISINCASSATO")))
                                .data(Qt::CheckStateRole)
                                .toInt() == Qt::Checked
                        ? QStringLiteral("x")
                        : QString();
        driveModal({[&](QWidget *d) {
            auto *f = static_cast<TFM_FILTRORICERCHE *>(d);
            f->MEMO_FILTRO->setPlainText(QStringLiteral("IMPORTO=50"));
            EXPECT_TRUE(f->Applica_condizione());
            f->Conferma();
        }});
        lista()->Voce_menu(QStringLiteral("MENU_FILAVA"))->trigger();
        filtrati = righe_di(lista()->DBG_SQL);
        press(lista()->DBG_SQL, Qt::Key_Escape);
        press(griglia(), Qt::Key_Escape);
    }});
    EXPECT_EQ(Apri_lista_assegni(assegni, &clienti, 3, QStringLiteral("C")), 0);
    EXPECT_EQ(nome, QStringLiteral("OTTO SRL MILANO"));
    EXPECT_EQ(incassato, QStringLiteral("x"));
    EXPECT_EQ(filtrati, 1); // the supplier's cheque of 50 is not listed
}
