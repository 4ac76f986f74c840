// " Campagna - Analisi Articoli" on the real widgets: the defaults after
// the clearing, F10 into the grid with the hypotheses and their captions,
// the customer's list taken from the customer, nothing found said so.

#include "statistics/u_sscamanar.h"

#include "reports/lista_selezione.h"
#include "reports/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>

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

} // namespace
