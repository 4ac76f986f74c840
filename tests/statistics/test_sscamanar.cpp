// " Campagna - Analisi Articoli" on the real widgets: the defaults after
// the clearing, F10 into the grid with the hypotheses and their captions,
// the customer's list taken from the customer, nothing found said so.

#include "statistics/analisi/u_sscamanar.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "giro_invio.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/statistiche/analisi/campagna_articoli.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/griglie_prova.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_campagna
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    std::unique_ptr<TFM_SSCAMANAR> f;

    Ambiente_campagna()
    {
        Tabella ditta, articoli, clienti;
        apriTabella(ditta, QStringLiteral("DITTA"));
        ditta.GoTop();
        if (ditta.Eof())
            aggiungi(ditta, {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        else
            modifica(ditta, ditta.RecNo(), {{"DI_ANNOLAV", 2025}});
        ditta.Unlock(0);
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "A1"}, {"DESC", "VITE"}, {"GIACENZA", 100}, {"PREZZO_1", 50}, {"PREZZO_4", 45}});
        aggiungi(articoli, {{"CODICE", "B1"}, {"DESC", "DADO"}, {"GIACENZA", 20}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", "BIANCHI"}, {"LISTINO", 4}});
        f = std::make_unique<TFM_SSCAMANAR>(nullptr);
        f->show();
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    ui::GridModel &modello() const { return *f->Lista()->griglia->gridModel(); }
    int colonna(const char *campo) const { return modello().columnIndex(QString::fromLatin1(campo)); }
    QString cella(int riga, const char *campo) const
    {
        return modello().index(riga, colonna(campo)).data().toString().trimmed();
    }
    QString titolo(const char *campo) const
    {
        return modello().headerData(colonna(campo), Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

TEST(CampagnaForm, DefaultsRunAndCaptions)
{
    Ambiente_campagna a;
    TFM_SSCAMANAR &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Campagna - Analisi Articoli"));
    EXPECT_EQ(f.Pannello->CB_TIPOORD->count(), 3);
    EXPECT_EQ(f.Pannello->CB_TIPOORD->itemText(2), QStringLiteral("codice ean"));
    EXPECT_EQ(f.CB_LISTINO_1->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.CB_LISTINO_2->currentText(), QStringLiteral("7"));
    EXPECT_EQ(f.CB_LISTINO_3->currentText(), QStringLiteral("4"));
    EXPECT_EQ(f.AE_PERSCA->text(), QStringLiteral("6"));
    EXPECT_EQ(f.AE_QTAMIN->text(), QStringLiteral("3"));
    EXPECT_EQ(f.ME_DATAELAB, nullptr);
    // Enter from the last field goes back to the order.
    EXPECT_EQ(Giro_invio(f.ME_DATAFCAM, 4).toStdString(), "ME_DATAFCAM AE_PERSCA AE_QTAMIN CB_TIPOORD");
    // The customer brings his list 4.
    enterField(f.AE_MMCC, QStringLiteral("1"));
    enterField(f.AE_SSSS, QStringLiteral("1"));
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("BIANCHI"));
    EXPECT_EQ(f.CB_LISTINO_C->currentText(), QStringLiteral("4"));
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.modello().rowCount(), 2);
    // 6 % of 100 is 6; of 20 is 1,2, below the minimum 3.
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(a.cella(0, "IPOTESI"), QStringLiteral("6"));
    EXPECT_EQ(a.cella(1, "IPOTESI"), QStringLiteral("3"));
    // 100 - 6 for each hypothesis without orders or campaigns.
    EXPECT_EQ(a.cella(0, "IPOPRU"), QStringLiteral("94"));
    EXPECT_EQ(a.cella(0, "PRE_C"), QStringLiteral("45"));
    EXPECT_EQ(a.cella(0, "LINKFOTO"), QStringLiteral("A1.jpg"));
    EXPECT_EQ(a.titolo("IMPDAT"), QStringLiteral("impegnato\ntotale"));
    EXPECT_EQ(a.titolo("IPOTESI"), QStringLiteral("ipotesi di scarto articolo\n(6%\nminimo pezzi 3)"));
    EXPECT_EQ(a.titolo("PRE_2"), QStringLiteral("listino n° 7"));
    EXPECT_FALSE(f.TB_PRINT->isVisible());
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(f.AE_MMCC->text().isEmpty());
}

TEST(CampagnaForm, NothingFoundSaysSo)
{
    Ambiente_campagna a;
    TFM_SSCAMANAR &f = *a.f;
    // A last code smaller than the first.
    enterField(f.Pannello->ED_CODICEINI, QStringLiteral("B1"));
    enterField(f.Pannello->ED_CODICEFIN, QStringLiteral("A1"));
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nDati inesistenti con le selezioni impostate."));
}

// The customer chosen in the list by name brings his list at once, and a
// list changed by hand stays while the pair is left as it is; the sheet's
// grid: its captions, the band to remove in its own colour, the headings
// six lines high, rows fitted in the workbook, the memo note on a double
// click.
TEST(CampagnaForm, CustomerListAndTheSheetsGrid)
{
    Ambiente_campagna a;
    TFM_SSCAMANAR &f = *a.f;
    {
        Tabella note;
        apriTabella(note, QStringLiteral("ARTNOTE"));
        note.AppendBlank();
        note.ReplaceString("CODICE", QStringLiteral("A1"));
        note.ReplaceMemo("NOTE", QStringLiteral("  Da rivedere  "));
        note.Commit();
        note.Unlock(0);
    }
    EXPECT_EQ(f.TB_EXCEL->text(), QStringLiteral(" Esporta in excel"));
    int ordine = -1;
    Ganci_lib().liste.clienti = [&ordine](Tabella &t) {
        ordine = t.IndexOrd();
        t.GoTop();
        return int(t.RecNo());
    };
    f.BTR_CLIENTE->click();
    pump();
    Ganci_lib().liste.clienti = nullptr;
    EXPECT_EQ(ordine, 2);
    EXPECT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("BIANCHI"));
    EXPECT_EQ(f.CB_LISTINO_C->currentText(), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), f.AE_SSSS);
    f.CB_LISTINO_C->setCurrentIndex(9);
    press(f.AE_SSSS, Qt::Key_Tab);
    pump();
    EXPECT_EQ(f.CB_LISTINO_C->currentText(), QStringLiteral("9"));

    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ui::DataGrid &g = *f.Lista()->griglia;
    EXPECT_EQ(a.titolo("CODICE"), QStringLiteral("code"));
    ASSERT_EQ(g.bands().size(), 5u);
    EXPECT_EQ(g.bands()[1].color, QColor(215, 215, 255));
    EXPECT_FALSE(g.bands()[0].color.isValid());
    EXPECT_EQ(g.bandColor(), QColor(192, 220, 192));
    EXPECT_GE(g.header()->height(), 6 * g.header()->fontMetrics().lineSpacing());
    EXPECT_EQ(g.toolTip(), QStringLiteral("AUTOFIT"));
    // A double click on the note of A1 shows it; B1 has none.
    const int nota = a.colonna("NOTE");
    const size_t prima = a.servizi.prompts.calls.size();
    for (int riga : {0, 1}) {
        const QModelIndex i = a.modello().index(riga, nota);
        g.scrollTo(i);
        g.setCurrentIndex(i);
        pump();
        windowDoubleClick(g.viewport(), g.visualRect(i).center());
        pump();
    }
    ASSERT_EQ(a.servizi.prompts.calls.size(), prima + 1);
    EXPECT_EQ(a.servizi.prompts.calls.back().kind, ui::PromptCall::Information);
    EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" NOTE "));
    EXPECT_EQ(a.servizi.prompts.calls.back().text, QStringLiteral("Da rivedere"));
}

// The rows of the selection list: code, description, record.
QStringList Righe_selezione(Tabella &lista)
{
    QStringList r;
    lista.Refresh();
    for (uint32_t i = 1; i <= lista.RecCount(); ++i) {
        lista.Go(i);
        if (!lista.IsDeleted())
            r << lista.GetTrimString("CODICE") + u'|' + lista.GetTrimString("DESC") + u'|' +
                     QString::number(lista.GetInteger("PUNTA"));
    }
    return r;
}

// A typed code found fills its row at once; one not found opens the list,
// and leaving it without a choice writes nothing; the run then takes only
// the listed article; the reset empties the list.
TEST(CampagnaForm, TypedCodesLimitTheRun)
{
    Ambiente_campagna a;
    TFM_SSCAMANAR &f = *a.f;
    EXPECT_EQ(f.DX_DOCUMENTO->tabText(f.DX_DOCUMENTO->indexOf(f.dxTS_LISTAART)), QStringLiteral("Selezione Articoli"));
    EXPECT_EQ(f.TB_IMPDOC->text(), QStringLiteral(" Documento"));
    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTAART);
    pump();
    digitaCella(f.DBG_CVA, 0, QStringLiteral("CODICE"), QStringLiteral("b1"));
    EXPECT_EQ(liste, 0);
    EXPECT_EQ(Righe_selezione(f.Lista_articoli()), QStringList{QStringLiteral("B1|DADO|2")});
    QString testo = QStringLiteral("ZZ9");
    EXPECT_FALSE(f.DBG_CVACODICEValidate(1, testo));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(Righe_selezione(f.Lista_articoli()), QStringList{QStringLiteral("B1|DADO|2")});
    Ganci_lib().liste.articoli = nullptr;
    press(f.Pannello->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(a.modello().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "CODICE"), QStringLiteral("B1"));
    EXPECT_LT(f.DX_DOCUMENTO->indexOf(f.dxTS_LISTAART), 0);
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_TRUE(Righe_selezione(f.Lista_articoli()).isEmpty());
    EXPECT_EQ(f.DX_DOCUMENTO->indexOf(f.dxTS_LISTAART), 1);
}

// A code typed while another window is the active one stands as typed,
// neither looked up nor listed.
TEST(CampagnaForm, ATypedCodeIsCheckedOnlyFromTheActiveForm)
{
    Ambiente_campagna a;
    TFM_SSCAMANAR &f = *a.f;
    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    QWidget altra;
    altra.show();
    altra.activateWindow();
    pump();
    ASSERT_FALSE(f.isActiveWindow());
    QString testo = QStringLiteral(" zz9 ");
    EXPECT_TRUE(f.DBG_CVACODICEValidate(1, testo));
    EXPECT_EQ(testo, QStringLiteral(" zz9 "));
    EXPECT_EQ(liste, 0);
    f.activateWindow();
    pump();
    ASSERT_TRUE(f.isActiveWindow());
    EXPECT_FALSE(f.DBG_CVACODICEValidate(1, testo));
    EXPECT_EQ(liste, 1);
    Ganci_lib().liste.articoli = nullptr;
}

// The list's cells: Enter opens the code and stores it in place, Tab walks
// the cells and the rows, and leaving the list for another control drops
// an unfinished code without looking it up.
TEST(CampagnaForm, TheListsCellsByEnterTabAndLeaving)
{
    Ambiente_campagna a;
    TFM_SSCAMANAR &f = *a.f;
    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTAART);
    pump();
    ui::WorkGrid &g = *f.DBG_CVA;
    const int codice = g.columnByName(QStringLiteral("DBG_CVACODICE")),
              desc = g.columnByName(QStringLiteral("DBG_CVADESC"));
    g.appendRow();
    g.appendRow();
    g.goToRow(0, codice);
    focusOn(&g);
    press(&g, Qt::Key_Return);
    pump();
    ASSERT_TRUE(g.editorOpen());
    type(QApplication::focusWidget(), QStringLiteral("b1"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    pump(5);
    EXPECT_FALSE(g.editorOpen());
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_EQ(g.currentIndex().column(), codice);
    EXPECT_EQ(Righe_selezione(f.Lista_articoli()).value(0), QStringLiteral("B1|DADO|2"));

    press(&g, Qt::Key_Tab);
    pump();
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_EQ(g.currentIndex().column(), desc);
    press(&g, Qt::Key_Tab);
    pump();
    EXPECT_EQ(g.currentIndex().row(), 1);
    EXPECT_EQ(g.currentIndex().column(), codice);

    press(&g, Qt::Key_Return);
    pump();
    ASSERT_TRUE(g.editorOpen());
    type(QApplication::focusWidget(), QStringLiteral("zz9"));
    focusOn(f.DX_DOCUMENTO->tabBar());
    pump(5);
    Ganci_lib().liste.articoli = nullptr;
    EXPECT_FALSE(g.editorOpen());
    EXPECT_EQ(liste, 0);
    EXPECT_EQ(Righe_selezione(f.Lista_articoli()), (QStringList{QStringLiteral("B1|DADO|2"), QStringLiteral("||0")}));
}

// An invoice brings only its own causal's article lines with the lines'
// descriptions; a campaign then replaces the list with every known
// article of its lines, described as the article.
TEST(CampagnaForm, ImportFromAnInvoiceThenACampaign)
{
    Ambiente_campagna a;
    TFM_SSCAMANAR &f = *a.f;
    Tabella fatture, righe, campagne, dettaglio;
    apriTabella(fatture, QStringLiteral("FATTURE"));
    apriTabella(righe, QStringLiteral("FATMOV"));
    const QDate d(2025, 3, 1);
    const uint32_t fattura = aggiungi(fatture, {{"NUMERO", 5}, {"DATA", d}, {"CODCAUSA", 1}});
    aggiungi(fatture, {{"NUMERO", 5}, {"DATA", d}, {"CODCAUSA", 2}});
    const auto riga = [&](int causale, const char *tipo, const char *articolo, const char *desc) {
        aggiungi(righe, {{"NUMERO", 5},
                         {"DATA", d},
                         {"CODCAUSA", causale},
                         {"TIPO", tipo},
                         {"ARTICOLO", articolo},
                         {"DESC", desc}});
    };
    riga(1, "a", "A1", "VITE DA 6");
    riga(1, "D", "", "Nota descrittiva");
    riga(1, "A", "NONCE", "Codice sparito");
    riga(2, "A", "B1", "DADO ALTRA CAUSALE");
    apriTabella(campagne, QStringLiteral("CAMPAGNE"));
    apriTabella(dettaglio, QStringLiteral("CAMPADET"));
    const uint32_t campagna = aggiungi(campagne, {{"NUMERO", 9}});
    aggiungi(dettaglio, {{"NUMERO", 9}, {"ARTICOLO", "B1"}});
    aggiungi(dettaglio, {{"NUMERO", 9}, {"ARTICOLO", "A1"}});
    aggiungi(dettaglio, {{"NUMERO", 8}, {"ARTICOLO", "A1"}});
    // The hourglass is on while the list shows, off once the import ends.
    int clessidre = 0;
    const auto clessidra = [&clessidre] {
        const QCursor *c = QApplication::overrideCursor();
        clessidre += c && c->shape() == Qt::WaitCursor;
    };
    const auto scegli = [clessidra](uint32_t record) {
        return [record, clessidra](Parametri_lista_documenti &p) {
            clessidra();
            p.testate->Go(record);
            return int(record);
        };
    };
    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = scegli(fattura);
    f.MENUClick(2);
    EXPECT_EQ(Righe_selezione(f.Lista_articoli()), QStringList{QStringLiteral("A1|VITE DA 6|1")});
    Ganci_lib().liste_documenti[Lista_documenti::Campagne] = scegli(campagna);
    f.MENUClick(8);
    EXPECT_EQ(Righe_selezione(f.Lista_articoli()),
              (QStringList{QStringLiteral("B1|DADO|2"), QStringLiteral("A1|VITE|1")}));
    // A list left without a choice keeps the list.
    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = [](Parametri_lista_documenti &) { return 0; };
    f.MENUClick(2);
    EXPECT_EQ(Righe_selezione(f.Lista_articoli()).size(), 2);
    EXPECT_EQ(clessidre, 2);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = [&clessidra](Parametri_lista_documenti &) {
        clessidra();
        return 0;
    };
    f.MENUClick(2);
    EXPECT_EQ(clessidre, 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = nullptr;
    Ganci_lib().liste_documenti[Lista_documenti::Campagne] = nullptr;
    // The eight kinds in the menu, in their order.
    QStringList voci;
    for (QAction *x : f.MENUDOC->actions())
        voci << x->text();
    EXPECT_EQ(voci, (QStringList{QStringLiteral("Preventivo Cliente"), QStringLiteral("Ordine Cliente"),
                                 QStringLiteral("Fattura"), QStringLiteral("DDT"),
                                 QStringLiteral("Preventivo Fornitore"), QStringLiteral("Ordine Fornitore"),
                                 QStringLiteral("Movimento di Magazzino"), QStringLiteral("Campagna")}));
}

} // namespace
