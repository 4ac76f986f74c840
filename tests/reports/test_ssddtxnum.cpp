// The transport documents by number on the real widgets: the customers'
// and the suppliers' side by the causal's side, the state text and filter,
// the totals, the year before without documents (grids off, its message),
// the hand-over of a row to the transport-document form.

#include "reports/per_numero/u_ssddtxnum.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_ddt : Lista_numero_prova<TFM_SSDDTXNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    uint32_t primo = 0;

    Ambiente_ddt()
    {
        Tabella causamag, bolle, clienti, fornitori;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(bolle, QStringLiteral("BOLLE"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        // 1 and 2 sell, 3 is a supplier's, 4 is no transport document.
        aggiungi(
            causamag,
            {{"DESC", QStringLiteral("DDT VENDITA")}, {"TIPO", QStringLiteral("B")}, {"CLI_FOR", QStringLiteral("C")}});
        aggiungi(causamag, {{"DESC", QStringLiteral("DDT CONTO VISIONE")},
                            {"TIPO", QStringLiteral("B")},
                            {"CLI_FOR", QStringLiteral("C")}});
        aggiungi(causamag, {{"DESC", QStringLiteral("DDT RESO A FORNITORE")},
                            {"TIPO", QStringLiteral("B")},
                            {"CLI_FOR", QStringLiteral("F")}});
        aggiungi(causamag, {{"DESC", QStringLiteral("FATTURA")}, {"TIPO", QStringLiteral("F")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        aggiungi(fornitori, {{"MMCC", 60}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi spa")}});
        auto ddt = [&](int n, int giorno, int causale, const char *stato, int mmcc, int ssss, double tgen) {
            return aggiungi(bolle, {{"NUMERO", n},
                                    {"DATA", QDate(2025, 4, giorno)},
                                    {"CODCAUSA", causale},
                                    {"STATO", QString::fromLatin1(stato)},
                                    {"MMCC", mmcc},
                                    {"SSSS", ssss},
                                    {"TGEN", tgen}});
        };
        primo = ddt(1, 2, 1, "E", 40, 1, 122);
        ddt(2, 3, 2, "F", 40, 1, 61);
        ddt(3, 4, 3, "E", 60, 2, 30.5);
        ddt(4, 5, 4, "E", 40, 1, 1000); // an invoice causal: never listed
        ddt(5, 6, 1, "X", 40, 1, 10);
        apri();
    }
};

} // namespace

TEST(Ssddtxnum, LatoClientiEFornitori)
{
    Ambiente_ddt a;
    TFM_SSDDTXNUM &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The transport-document causals only.
    EXPECT_EQ(f.Causali()->Righe().size(), 3u);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The customers' side: 1, 2 and 5 (122 + 61 + 10 = 193).
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
    EXPECT_EQ(a.valori("STATODDT"),
              (QStringList{QStringLiteral("Emesso    "), QStringLiteral("Fatturato "), QStringLiteral("Errato    ")}));
    EXPECT_EQ(a.piede("TGEN"), QStringLiteral("193,00"));
    EXPECT_EQ(a.valori("RAG_SOC").at(0), QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(f.Lista()->griglia->bands().at(0).caption, QStringLiteral(" LISTA DDT -  ANNO 2025"));
    // The columns that refuse the group panel; the other totals, the
    // payment's description, the first discounts and the invoice number group.
    QStringList rifiutate;
    for (const ui::GridColumn &c : f.Lista()->griglia->gridModel()->columns())
        if (!c.canGroup)
            rifiutate << c.field;
    EXPECT_EQ(rifiutate,
              (QStringList{"NUMERO", "SIGLA", "DESCCAUSALE", "SSSS", "TNET", "PAGAMENTO", "SCONTOPAG", "CODAGE",
                           "PROVAGE", "DATAFAT", "DESTINATAR", "CONS_LOCAL", "NOTE", "CATEGORIA"}));

    // Only the issued ones.
    f.Azzera_variabili();
    f.CB_STATO->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    EXPECT_EQ(a.valori("NUMERO"), QStringList{QStringLiteral("1")});

    // The suppliers' side: the return to the supplier, named by FORNITOR.
    f.Azzera_variabili();
    f.CB_SELEZIONE->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(a.valori("RAG_SOC"), QStringList{QStringLiteral("BIANCHI SPA")});
    EXPECT_EQ(a.piede("TGEN"), QStringLiteral("30,50"));

    // No causal chosen: no causal condition; the side still needs one of
    // the transport-document causals.
    f.Azzera_variabili();
    a.servizi.prompts.answers.push_back(2); // "Diseleziona tutte"
    f.Causali()->DBG_CAUBandClick();
    for (const Causale_griglia &c : f.Causali()->Righe())
        EXPECT_FALSE(c.seleziona) << c.codice;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
}

// An end number alone lists from number 1: a number below 1 stays out.
TEST(Ssddtxnum, SoloNumeroFinaleDaUno)
{
    Ambiente_ddt a;
    {
        Tabella bolle;
        apriTabella(bolle, QStringLiteral("BOLLE"));
        aggiungi(bolle, {{"NUMERO", -1},
                         {"DATA", QDate(2025, 4, 7)},
                         {"CODCAUSA", 1},
                         {"STATO", QStringLiteral("E")},
                         {"MMCC", 40},
                         {"SSSS", 1},
                         {"TGEN", 5}});
    }
    TFM_SSDDTXNUM &f = *a.f;
    f.AE_NUMEROINI->setText(QString());
    f.AE_NUMEROFIN->setText(QStringLiteral("5"));
    f.ME_DATAINI->clear();
    f.ME_DATAFIN->clear();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
}

TEST(Ssddtxnum, AnnoSenzaDocumentiEConsegna)
{
    Ambiente_ddt a;
    TFM_SSDDTXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    std::vector<std::pair<Lista_documenti, uint32_t>> consegne;
    Ganci_lib().apri_documento = [&](Lista_documenti t, uint32_t r) {
        consegne.emplace_back(t, r);
        return true;
    };
    f.Lista()->griglia->setCurrentIndex(f.Lista()->griglia->gridModel()->index(0, 0));
    f.TB_MODIFICA->click();
    ASSERT_EQ(consegne.size(), 1u);
    EXPECT_EQ(consegne[0].first, Lista_documenti::Ddt);
    EXPECT_EQ(consegne[0].second, a.primo);

    // 2024 holds no transport document: its message, the grids off, the
    // hand-over refused there.
    ASSERT_TRUE(f.TB_GIU->isVisible());
    f.TB_GIU->click();
    pump();
    EXPECT_EQ(f.Anno_lista(), 2024);
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nAnno : 2024\n\nNell'anno selezionato non esistono Documenti "
                                         "di Trasporto."));
    EXPECT_FALSE(f.Lista()->griglia->isEnabled());
    EXPECT_FALSE(f.TB_MODIFICA->isVisible());
    f.TB_MODIFICA->click();
    EXPECT_EQ(consegne.size(), 1u);
    Ganci_lib().apri_documento = nullptr;
    // Back to the working year: the list again.
    ASSERT_TRUE(f.TB_SU->isVisible());
    f.TB_SU->click();
    pump();
    EXPECT_EQ(f.Anno_lista(), 2025);
    EXPECT_TRUE(f.Lista()->griglia->isEnabled());
    EXPECT_EQ(a.valori("NUMERO").size(), 3);
}

// "Dettagliata": a line on a frame prints "Telaio : " and the frame under
// its description, a goods discount its word; the rows' parcels are summed
// (12 + 7 + 25 = 44) beside the totals.
TEST(Ssddtxnum, StampaConTelaioEColli)
{
    Ambiente_ddt a;
    {
        Tabella bolle, bolmov;
        apriTabella(bolle, QStringLiteral("BOLLE"));
        modifica(bolle, 1, {{"COLLI", 12}});
        modifica(bolle, 2, {{"COLLI", 7}});
        modifica(bolle, 5, {{"COLLI", 25}});
        bolle.Unlock(0);
        apriTabella(bolmov, QStringLiteral("BOLMOV"));
        aggiungi(bolmov, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 4, 2)},
                          {"CODCAUSA", 1},
                          {"TIPO", QStringLiteral("M")},
                          {"ARTICOLO", QStringLiteral("SCOOTER50")},
                          {"DESC", QStringLiteral("Scooter 50 cc")},
                          {"TELAIO", QStringLiteral("ZAPC5120000")},
                          {"QTA", 1},
                          {"IMPORTO", 1800}});
        aggiungi(bolmov, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 4, 2)},
                          {"CODCAUSA", 1},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("CASCO")},
                          {"DESC", QStringLiteral("Casco jet")},
                          {"UM", QStringLiteral("SM")},
                          {"QTA", 1},
                          {"IMPORTO", 65}});
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSDDTXNUM &f = *a.f;
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    const qsizetype telaio = t.indexOf(QStringLiteral("Telaio : ZAPC5120000"));
    ASSERT_GT(telaio, t.indexOf(QStringLiteral("Scooter 50 cc"))) << t.toStdString();
    EXPECT_LT(telaio, t.indexOf(QStringLiteral("Casco jet")));
    EXPECT_EQ(t.count(QStringLiteral("Telaio : ")), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("Sconto merce")));
    EXPECT_FALSE(t.contains(QStringLiteral("65,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.800,00")));
    const QString piede = t.mid(t.lastIndexOf(QStringLiteral("Totali")));
    EXPECT_TRUE(piede.contains(QStringLiteral("44"))) << piede.toStdString();
    EXPECT_TRUE(piede.contains(QStringLiteral("193,00"))) << piede.toStdString();
}

// A template printing PP_CLIENTI: on the suppliers' side it shows the
// return's supplier, not the customer with the same codes.
TEST(Ssddtxnum, LaStampaDeiFornitoriMostraIlFornitore)
{
    Ambiente_ddt a;
    {
        Tabella clienti;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 60}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Cliente omonimo")}});
    }
    QTemporaryDir modelli;
    QByteArray layout = TFM_SSDDTXNUM::Layout_interno();
    const QByteArray riga = "<band kind=\"detail\" height=\"11\">\n";
    ASSERT_TRUE(layout.contains(riga));
    layout.replace(riga, riga + "  <field name=\"DB_CONTO\" x=\"40\" y=\"5\" w=\"60\" h=\"4\" "
                                "pipeline=\"PP_CLIENTI\" field=\"RAG_SOC\"/>\n");
    QFile modello(modelli.filePath(QStringLiteral("DDT - Lista per numero.RTM")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write(layout);
    modello.close();
    const QString prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSDDTXNUM &f = *a.f;
    // A category left from the customers' side does not enter the heading.
    f.ED_CATEGORIA->setText(QStringLiteral("AB"));
    f.CB_SELEZIONE->setCurrentIndex(1);
    enterField(f.AE_MMCC, QStringLiteral("60"));
    enterField(f.AE_SSSS, QStringLiteral("2"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    Sessione_corrente().Area_modelli = prima;
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Bianchi spa"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Cliente omonimo")));
    // The heading names the chosen account by its side.
    EXPECT_TRUE(t.contains(QStringLiteral("Fornitore : Bianchi spa"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Cliente : ")));
    EXPECT_FALSE(t.contains(QStringLiteral("Categoria : "))) << t.toStdString();
}

// Enter on the side goes back to the processing date; the causal grid's
// captions.
TEST(Ssddtxnum, InvioDalLatoEDidascalie)
{
    Ambiente_ddt a;
    TFM_SSDDTXNUM &f = *a.f;
    f.CB_SELEZIONE->setFocus();
    pump();
    press(f.CB_SELEZIONE, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
    QStringList titoli;
    for (const ui::GridColumn &c : f.Causali()->DBG_CAU->gridModel()->columns())
        if (c.visible)
            titoli << c.caption;
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Sel."), QStringLiteral("N°"), QStringLiteral("Descrizione")}));
    // The agent's row, and the account's row naming the side chosen.
    showActive(&f);
    EXPECT_EQ(rowCaption(f, f.AE_COD_AGE), QStringLiteral("Agente"));
    EXPECT_EQ(rowCaption(f, f.AE_MMCC), QStringLiteral("Cliente"));
    focusOn(f.CB_SELEZIONE);
    press(f.CB_SELEZIONE, Qt::Key_Down);
    pump();
    ASSERT_EQ(f.CB_SELEZIONE->currentIndex(), 1);
    EXPECT_EQ(rowCaption(f, f.AE_MMCC), QStringLiteral("Fornitore"));
    f.Azzera_variabili();
    pump();
    EXPECT_EQ(rowCaption(f, f.AE_MMCC), QStringLiteral("Cliente"));
}

// The lookups read the tables of the year chosen: the same carrier and job
// codes read as the year before names them.
TEST(Ssddtxnum, RicercheNellAnnoScelto)
{
    Ambiente_ddt a;
    TFM_SSDDTXNUM &f = *a.f;
    for (int anno : {2024, 2025}) {
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella vettori(QStringLiteral("VETTORI")), desccom(QStringLiteral("DESCCOM"));
        ASSERT_TRUE(Apri_archivi(false, {&vettori, &desccom}, {}, catalogo, true,
                                 AreaDiLavoro::q(a.area.anni.at(size_t(anno - 2024)))));
        aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("Vettore %1").arg(anno)}});
        aggiungi(desccom, {{"COMMESSA", 77}, {"DESCRIZION", QStringLiteral("Commessa %1").arg(anno)}});
    }
    f.CBX_ANNO->setCurrentIndex(1);
    pump();
    ASSERT_EQ(f.Anno_selezione(), 2024);
    // Enter after a code found moves on to the next field.
    f.AE_CODVET->setFocus();
    pump();
    f.AE_CODVET->setText(QStringLiteral("1"));
    press(f.AE_CODVET, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.LB_D_VETTO->text().trimmed(), QStringLiteral("Vettore 2024"));
    EXPECT_EQ(QApplication::focusWidget(), f.AE_COMMESSA);
    f.AE_COMMESSA->setText(QStringLiteral("77"));
    press(f.AE_COMMESSA, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.LB_D_COMME->text().trimmed(), QStringLiteral("Commessa 2024"));
    EXPECT_NE(QApplication::focusWidget(), f.AE_COMMESSA);
}

// The parcels' footer as a whole number; the lines' last band is the parcel.
TEST(Ssddtxnum, ColliEPacco)
{
    Ambiente_ddt a;
    TFM_SSDDTXNUM &f = *a.f;
    {
        Tabella bolle;
        apriTabella(bolle, QStringLiteral("BOLLE"));
        bolle.Go(a.primo);
        bolle.ReplaceDouble("COLLI", 3);
        bolle.Commit();
        bolle.Go(a.primo + 1);
        bolle.ReplaceDouble("COLLI", 2);
        bolle.Commit();
    }
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.piede("COLLI"), QStringLiteral("5"));
    const std::vector<ui::GridBand> bande = f.Dettaglio()->griglia->bands();
    ASSERT_FALSE(bande.empty());
    EXPECT_EQ(bande.back().caption, QStringLiteral("PACCO"));
    EXPECT_EQ(f.Dettaglio()->Righe().columns().back().field, QStringLiteral("PACCO"));
}
