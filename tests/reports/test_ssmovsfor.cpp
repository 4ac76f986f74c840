// The supplier card on the real widgets: the loads of each supplier signed
// by their causal (a return subtracts), the free-goods value left out, the
// totals per article with the average cost, the groups by supplier code and
// the print.

#include "reports/schede/u_ssmovsfor.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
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
    // Two suppliers of one name stay two groups.
    EXPECT_EQ(a.testi("FORNITORE").at(0), QStringLiteral("0060/0001 - BIANCHI SPA"));
    EXPECT_EQ(a.testi("FORNITORE").at(3), QStringLiteral("0060/0002 - BIANCHI SPA"));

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
