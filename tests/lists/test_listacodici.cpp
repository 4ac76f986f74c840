// The accounts selection list: the table it opens on, the level rules of
// the selection modes, switching to the customers and the caller's tables
// put back afterwards.

#include "../lib/tabelle_prova.h"
#include "liste_fixture.h"

#include "lib/conti.h"
#include "lists/u_listacodici.h"
#include "platform/ui/grid.h"

#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

class ListaCodici : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        Registra_lista_codici();
        piacon.Imposta_nome(QStringLiteral("PIACON"));
        clienti.Imposta_nome(QStringLiteral("CLIENTI"));
        fornitor.Imposta_nome(QStringLiteral("FORNITOR"));
        apri(piacon);
        apri(clienti);
        apri(fornitor);
        aggiungi(piacon, {{"PC_MMCC", 6000}, {"PC_DESCRIZ", "COSTI"}});
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_DESCRIZ", "ACQUISTI"}});
        aggiungi(piacon, {{"PC_MMCC", 6001}, {"PC_SSSS", 3}, {"PC_DESCRIZ", "MERCI"}});
        aggiungi(clienti, {{"MMCC", 4101}, {"SSSS", 12}, {"RAG_SOC", "ROSSI SRL"}});
    }
    void TearDown() override
    {
        Imposta_lista_codici_contabili({});
        ListeFixture::TearDown();
    }
    static ui::DataGrid *griglia() { return FM_LISTACODICI->DBG_LIS; }

    Tabella piacon, clienti, fornitor;
    int mmcc = 6001, ssss = 0;
    QString nome;
};

} // namespace

TEST_F(ListaCodici, MasterRefusedInSubAccountModeThenSubAccountChosen)
{
    bool piano = false, clienti_visibile = true;
    QString descrizione_iniziale;
    nella_lista({[&](QWidget *) {
        piano = FM_LISTACODICI->JCB_PCONTI->isChecked();
        clienti_visibile = !FM_LISTACODICI->JCB_CLIENTI->isHidden();
        descrizione_iniziale = piacon.GetTrimString("PC_DESCRIZ");
        press(griglia(), Qt::Key_Return); // 6001/0 in mode 0
        press(griglia(), Qt::Key_Down);
        press(griglia(), Qt::Key_Return);
    }});
    EXPECT_EQ(
        Apri_lista_codici_contabili(&piacon, &clienti, &fornitor, {}, mmcc, ssss, nome, 1, QStringLiteral("P"), {}, 1),
        3);
    EXPECT_TRUE(piano);
    EXPECT_FALSE(clienti_visibile);
    EXPECT_EQ(descrizione_iniziale, QStringLiteral("ACQUISTI")); // soft seek on 6001/0
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("ATTENZIONE !\n\nE' possibile selezionare solo i SottoConti.")});
    EXPECT_EQ(mmcc, 6001);
    EXPECT_EQ(ssss, 3);
    EXPECT_EQ(nome, QStringLiteral("MERCI"));
}

TEST_F(ListaCodici, SwitchToCustomersAndChoose)
{
    piacon.Go(1);
    QString colonna;
    nella_lista({[&](QWidget *) {
        FM_LISTACODICI->JCB_CLIENTI->click();
        colonna = griglia()->model()->headerData(0, Qt::Horizontal).toString();
        press(griglia(), Qt::Key_Return);
    }});
    EXPECT_EQ(Apri_lista_codici_contabili(&piacon, &clienti, &fornitor, {}, mmcc, ssss, nome, 1, QString(), {}, 1), 1);
    EXPECT_EQ(colonna, QStringLiteral("Ragione Sociale Cliente"));
    EXPECT_EQ(mmcc, 4101);
    EXPECT_EQ(ssss, 12);
    EXPECT_EQ(nome, QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(piacon.RecNo(), 1u);

    nella_lista({[&](QWidget *) { press(griglia(), Qt::Key_Escape); }});
    EXPECT_EQ(Apri_lista_codici_contabili(&piacon, &clienti, &fornitor, {}, mmcc, ssss, nome, 1, QString(), {}, 1), 0);
    EXPECT_EQ(mmcc, 0);
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_EQ(piacon.RecNo(), 1u);
}
