// The supplier card on the real widgets: the loads of each supplier signed
// by their causal (a return subtracts), the free-goods value left out, the
// totals per article with the average cost, the groups by supplier name (two
// of one name kept apart), the selection fields and the print of either list
// kind.

#include "reports/schede/u_ssmovsfor.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_fornitori : Lista_numero_prova<TFM_SSMOVSFOR>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};

    Ambiente_fornitori()
    {
        Tabella causamag, movmag, movdet, fornitor, articoli;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        const char *const c[][4] = {
            {"CARICO", "C", "+", "+"}, {"RESO A FORNITORE", "C", "-", "-"}, {"SCARICO", "S", "", ""}};
        for (const auto &k : c)
            aggiungi(causamag, {{"DESC", k[0]},
                                {"TIPO", k[1]},
                                {"CAR_QTA", k[2]},
                                {"CAR_VALORE", k[3]},
                                {"CLI_FOR", "F"},
                                {"CODICE", double(causamag.RecCount() + 1)}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 1}, {"RAG_SOC", "Bianchi spa"}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 2}, {"RAG_SOC", "Bianchi spa"}}); // the same name
        aggiungi(articoli, {{"CODICE", "ASSE"}, {"DESC", "Asse di legno"}});
        Tabella mezzi, mezzitel;
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "FURGONE"}, {"DESC", "Furgone"}});
        aggiungi(mezzitel, {{"CODICE", "FURGONE"}, {"TELAIO", "ZFA123"}, {"DESC", "Furgone blu"}});
        int n = 0;
        auto riga = [&](int ssss, QDate d, int causale, const char *articolo, double qta, double importo,
                        const char *um = "PZ") {
            ++n;
            aggiungi(movmag, {{"N_REGISTRA", n}, {"DATA_REG", d}, {"MMCC", 60}, {"SSSS", ssss}});
            aggiungi(movdet, {{"N_REGISTRA", n},
                              {"DATA_REG", d},
                              {"CAUSALE", causale},
                              {"TIPO", "A"},
                              {"MMCC", 60},
                              {"SSSS", ssss},
                              {"ARTICOLO", articolo},
                              {"UM", um},
                              {"QTA", qta},
                              {"IMPORTO", importo}});
        };
        riga(1, {2025, 2, 1}, 1, "ASSE", 10, 100);
        riga(1, {2025, 2, 3}, 2, "ASSE", 2, 20);
        riga(1, {2025, 2, 5}, 1, "VITE", 5, 50, "OM");
        riga(2, {2025, 3, 1}, 1, "ASSE", 3, 33);
        riga(2, {2025, 3, 2}, 3, "ASSE", 4, 40); // an unload: no load sign
        apri();
    }
    // The grid's group rows as shown.
    QStringList gruppi() const
    {
        QStringList v;
        for (const auto &r : f->Lista()->griglia->exportSource().rows)
            if (r.kind == ui::GridExport::Row::Group)
                v << r.groupText;
        return v;
    }
    QStringList testi(const char *campo) const
    {
        QStringList v;
        Lista_selezione &l = *f->Lista();
        const int c = l.Colonna(QString::fromLatin1(campo));
        for (int i = 0; i < int(l.Righe().rows().size()); ++i)
            v << l.Righe().data(l.Righe().index(i, c), Qt::DisplayRole).toString().trimmed();
        return v;
    }
};

} // namespace

TEST(Ssmovsfor, CarichiPerFornitore)
{
    Ambiente_fornitori a;
    TFM_SSMOVSFOR &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.AE_DAMMCC->text(), QStringLiteral("60"));
    EXPECT_EQ(f.AE_ASSSS->text(), QStringLiteral("2"));
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.02.2025"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The return subtracts; the free goods carry no value; the unload is out.
    EXPECT_EQ(a.testi("QTA"), (QStringList{"10,000", "-2,000", "5,000", "3,000"}));
    EXPECT_EQ(a.testi("IMPORTO"), (QStringList{"100,00", "-20,00", "Omaggio solo IVA", "33,00"}));
    EXPECT_EQ(a.testi("DESC").at(0), QStringLiteral("Asse di legno"));
    // Two suppliers of one name stay two groups, each headed by name and code.
    EXPECT_EQ(a.gruppi(), (QStringList{"BIANCHI SPA - 60/1", "BIANCHI SPA - 60/2"}));

    // Totals per article: ASSE 8 for 80,00 (average 10,00), VITE 5 for 0.
    f.Azzera_variabili();
    f.CB_RIEPILOGA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.testi("ARTICOLO"), (QStringList{"ASSE", "VITE", "ASSE"}));
    EXPECT_EQ(a.testi("QTA"), (QStringList{"8,000", "5,000", "3,000"}));
    EXPECT_EQ(a.testi("COSTO"), (QStringList{"10,00", "", "11,00"}));
    EXPECT_EQ(f.Lista()->griglia->footerText(f.Lista()->Colonna(QStringLiteral("IMPORTO"))).trimmed(),
              QStringLiteral("113,00"));
}

TEST(Ssmovsfor, StampaDellaScheda)
{
    Ambiente_fornitori a;
    TFM_SSMOVSFOR &f = *a.f;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    f.CB_TIPOLISTA->setCurrentIndex(1); // Normale
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("MOVIMENTI - SCHEDE FORNITORI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Fornitore")));
    EXPECT_TRUE(t.contains(QStringLiteral("80,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("113,00")));
    // Each row's description looked up in ARTICOLI; VITE is not there.
    EXPECT_EQ(t.count(QStringLiteral("Asse di legno")), 3);
    EXPECT_TRUE(t.contains(QStringLiteral("Omaggio"))); // VITE's free goods (unit OM)
    // "Normale": the range line, each supplier's header and the grand total;
    // no supplier line in the page header.
    EXPECT_TRUE(t.contains(QStringLiteral("Da codice : 60/1 BIANCHI SPA - a codice : 60/2 BIANCHI SPA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Generale")));
    EXPECT_EQ(t.count(QStringLiteral("60/2 BIANCHI SPA")), 2); // range line and header
    EXPECT_FALSE(t.contains(QStringLiteral("Fornitore : 60-")));
    for (const char *c : {"MOVIMENTATO", "descrizione", "movimento", "Medio"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c;
}

// Article, vehicle and frame: a code found stays, one not found opens its
// list, a choice fills the field and an abandoned list empties it.
TEST(Ssmovsfor, RicercheArticoloMezzoTelaio)
{
    Ambiente_fornitori a;
    TFM_SSMOVSFOR &f = *a.f;
    const Ganci_liste salvati = Ganci_lib().liste;
    std::vector<std::pair<QString, QString>> aperte; // title, table
    uint32_t scelta = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        aperte.emplace_back(p.titolo, t.Nome().toUpper());
        if (scelta == 0)
            return 0;
        t.Go(scelta);
        return int(scelta);
    };
    struct Caso
    {
        QLineEdit *campo;
        const char *digitato;
        uint32_t scelta;
        const char *atteso;
        const char *lista; // the list opened, none when empty
    };
    const Caso casi[] = {
        {f.ED_MEZZO, "furgone", 0, "FURGONE", ""},   {f.ED_MEZZO, "FUR", 1, "FURGONE", "Mezzi"},
        {f.ED_MEZZO, "CAMION", 0, "", "Mezzi"},      {f.ED_TELAIO, "zfa123", 0, "ZFA123", ""},
        {f.ED_TELAIO, "ZFA9", 1, "ZFA123", "Telai"}, {f.ED_TELAIO, "XX", 0, "", "Telai"},
    };
    for (const Caso &c : casi) {
        aperte.clear();
        scelta = c.scelta;
        enterField(c.campo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.atteso)) << c.digitato;
        EXPECT_EQ(aperte.empty() ? QString() : aperte.front().first, QString::fromLatin1(c.lista)) << c.digitato;
    }
    Ganci_lib().liste = salvati;

    // An article found stays; the button opens the article list.
    enterField(f.ED_ARTICOLO, QStringLiteral("asse"));
    EXPECT_EQ(f.ED_ARTICOLO->text(), QStringLiteral("ASSE"));
    int liste_articoli = 0;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        ++liste_articoli;
        return 0;
    };
    f.BTR_ARTICOLO->click();
    pump();
    EXPECT_EQ(liste_articoli, 1);
    EXPECT_TRUE(f.ED_ARTICOLO->text().isEmpty());
    Ganci_lib().liste = salvati;
}

// The grid's groups follow the names also in code order; a period typed
// back to front takes nothing.
TEST(Ssmovsfor, GruppiPerNomeEPeriodoRovesciato)
{
    Ambiente_fornitori a;
    TFM_SSMOVSFOR &f = *a.f;
    {
        Tabella fornitor, movmag, movdet;
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        aggiungi(fornitor, {{"MMCC", 70}, {"SSSS", 1}, {"RAG_SOC", "Alfa legnami"}});
        aggiungi(movmag, {{"N_REGISTRA", 6}, {"DATA_REG", QDate(2025, 2, 10)}, {"MMCC", 70}, {"SSSS", 1}});
        aggiungi(movdet, {{"N_REGISTRA", 6},
                          {"DATA_REG", QDate(2025, 2, 10)},
                          {"CAUSALE", 1},
                          {"TIPO", "A"},
                          {"MMCC", 70},
                          {"SSSS", 1},
                          {"ARTICOLO", "ASSE"},
                          {"QTA", 1},
                          {"IMPORTO", 10}});
    }
    f.Azzera_variabili();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.gruppi(), (QStringList{"ALFA LEGNAMI - 70/1", "BIANCHI SPA - 60/1", "BIANCHI SPA - 60/2"}));

    f.Azzera_variabili();
    f.ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    f.ME_DATAFIN->setDateText(QStringLiteral("01.02.2025"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."));
}

// The processing date after "Lista riepilogativa" in the Tab and Enter
// order; status and ISO code have their list buttons; a supplier without
// both codes chosen in the list leaves its end empty.
TEST(Ssmovsfor, CampiDellaSelezione)
{
    Ambiente_fornitori a;
    TFM_SSMOVSFOR &f = *a.f;
    EXPECT_EQ(tabChain(f.CB_RIEPILOGA, 3), (QStringList{"CB_RIEPILOGA", "ME_DATAELAB", "ME_DATAINI"}));
    focusOn(f.CB_RIEPILOGA);
    press(f.CB_RIEPILOGA, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
    focusOn(f.ED_TELAIO);
    press(f.ED_TELAIO, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.CB_TIPOORD);

    const Ganci_liste salvati = Ganci_lib().liste;
    QStringList titoli;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        titoli << p.titolo;
        return 0;
    };
    f.ED_CODISO->setText(QStringLiteral("IT"));
    f.BTR_CODISO->click();
    pump();
    f.ED_STATUS->setText(QStringLiteral("AA"));
    f.BTR_STATUS->click();
    pump();
    EXPECT_EQ(titoli, (QStringList{"Codici ISO", "Status/Categoria"}));
    EXPECT_TRUE(f.ED_CODISO->text().isEmpty());
    EXPECT_TRUE(f.ED_STATUS->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.ED_STATUS);

    Tabella fornitor;
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    aggiungi(fornitor, {{"MMCC", 80}, {"SSSS", 0}, {"RAG_SOC", "Senza sottoconto"}});
    const int senza = int(fornitor.RecCount());
    fornitor.Close();
    Ganci_lib().liste.fornitori = [&](Tabella &t) {
        t.Go(uint32_t(senza));
        return senza;
    };
    f.BTR_AMCSS->click();
    pump();
    EXPECT_TRUE(f.AE_AMMCC->text().isEmpty());
    EXPECT_TRUE(f.AE_ASSSS->text().isEmpty());
    EXPECT_TRUE(f.ED_AFORNITORE->text().isEmpty());
    Ganci_lib().liste.fornitori = [&](Tabella &t) {
        t.Go(1);
        return 1;
    };
    f.BTR_AMCSS->click();
    pump();
    EXPECT_EQ(f.AE_AMMCC->text(), QStringLiteral("60"));
    EXPECT_EQ(f.AE_ASSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(f.ED_AFORNITORE->text(), QStringLiteral("BIANCHI SPA"));
    Ganci_lib().liste = salvati;
}

// "Salto pagina tra fornitori": each supplier named at the head of its own
// pages, numbered from 1, without the range line, the supplier header or the
// grand total.
TEST(Ssmovsfor, StampaConSaltoPagina)
{
    Ambiente_fornitori a;
    TFM_SSMOVSFOR &f = *a.f;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Fornitore : 60-1 BIANCHI SPA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Fornitore : 60-2 BIANCHI SPA")));
    EXPECT_EQ(t.count(QStringLiteral("Pagina 1 di 1")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("Totale Generale")));
    EXPECT_FALSE(t.contains(QStringLiteral("Da codice :")));
    EXPECT_FALSE(t.contains(QStringLiteral("60/1 BIANCHI SPA"))); // the group header
    EXPECT_EQ(t.count(QStringLiteral("Totale Fornitore")), 2);
}

// The designer opens beside the form and the selections stay.
TEST(Ssmovsfor, IlDisegnatoreRestaAperto)
{
    Ambiente_fornitori a;
    Modelli_prova modelli({QStringLiteral("Movimenti - Schede Fornitori.RTM")});
    ASSERT_TRUE(modelli.copiati);
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(a.f->Image4, a.f->Report(), a.f->ED_ARTICOLO));
}

TEST(Ssmovsfor, PiedeDelleQuantitaSenzaMigliaia)
{
    Ambiente_fornitori a;
    {
        Tabella movmag, movdet;
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        aggiungi(movmag, {{"N_REGISTRA", 6}, {"DATA_REG", QDate(2025, 3, 5)}, {"MMCC", 60}, {"SSSS", 2}});
        aggiungi(movdet, {{"N_REGISTRA", 6},
                          {"DATA_REG", QDate(2025, 3, 5)},
                          {"CAUSALE", 1},
                          {"TIPO", "A"},
                          {"MMCC", 60},
                          {"SSSS", 2},
                          {"ARTICOLO", "ASSE"},
                          {"UM", "PZ"},
                          {"QTA", 1234.5},
                          {"IMPORTO", 2000}});
    }
    a.apri();
    a.conferma();
    ASSERT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
    Lista_selezione &l = *a.f->Lista();
    // 10 - 2 + 5 + 3 + 1234,5 in "#0.000"; the values in "#,0.00".
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("QTA"))).trimmed(), QStringLiteral("1250,500"));
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("IMPORTO"))).trimmed(), QStringLiteral("2.113,00"));
}
