// The staff card on the real widgets: each member's lines with the quantity
// in the "uscita" or "entrata" column by the line's causal, the earlier year
// read with its own causals (a year short of a table fails aloud, one without
// its area is left out), the member filter, the orders, and the print.

#include "reports/schede/u_ssmovsper.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QDir>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_personale : Lista_numero_prova<TFM_SSMOVSPER>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};

    static void causali(Tabella &t, const std::vector<std::array<const char *, 3>> &c)
    {
        for (const auto &k : c)
            aggiungi(t, {{"DESC", k[0]}, {"CAR_QTA", k[1]}, {"SCA_QTA", k[2]}, {"CODICE", double(t.RecCount() + 1)}});
    }
    static void riga(Tabella &det, int n, QDate d, int c, int persona, const char *articolo, double qta)
    {
        aggiungi(det, {{"N_REGISTRA", n},
                       {"DATA_REG", d},
                       {"CAUSALE", c},
                       {"TIPO", "A"},
                       {"CODPER", persona},
                       {"ARTICOLO", articolo},
                       {"DESC", "Guanti da lavoro"},
                       {"QTA", qta}});
    }

    Ambiente_personale()
    {
        Tabella causamag, movdet, persona;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(persona, QStringLiteral("PERSONA"));
        // 2025: 1 hands out (unload), 2 takes back (load).
        causali(causamag, {{"CONSEGNA", "", "+"}, {"RESO", "+", ""}});
        aggiungi(persona, {{"CODICE", 7}, {"NOME", "Verdi Mario"}});
        aggiungi(persona, {{"CODICE", 8}, {"NOME", "Neri Anna"}});
        riga(movdet, 1, {2025, 2, 1}, 1, 7, "GUANTI", 4);
        riga(movdet, 2, {2025, 2, 9}, 2, 7, "GUANTI", 1);
        riga(movdet, 3, {2025, 3, 1}, 1, 8, "GUANTI", 2);
        riga(movdet, 4, {2025, 3, 2}, 1, 0, "GUANTI", 9); // no member: left out
        riga(movdet, 5, {2025, 3, 3}, 1, 9, "GUANTI", 3); // a member missing from PERSONA: without the name
        // 2024: the numbers the other way round.
        Tabella cau{QStringLiteral("CAUSAMAG")}, det{QStringLiteral("MOVDET")}, per{QStringLiteral("PERSONA")};
        EXPECT_TRUE(Apri_tabelle_anno(AreaDiLavoro::q(area.anni.at(0)), {&cau, &det, &per}));
        aggiungi(per, {{"CODICE", 7}, {"NOME", "Verdi Mario"}});
        causali(cau, {{"RESO", "+", ""}, {"CONSEGNA", "", "+"}});
        riga(det, 1, {2024, 10, 1}, 2, 7, "GUANTI", 6);
        apri();
    }
};

} // namespace

TEST(Ssmovsper, UscitaEEntrataPerPersona)
{
    Ambiente_personale a;
    TFM_SSMOVSPER &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.CB_ANNI->itemText(1), QStringLiteral("2025-2024"));
    EXPECT_EQ(rowCaption(f, f.Image4), QStringLiteral("Data elaborazione"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // By name, newest first: 9 without a name, Neri (8), then Verdi (7).
    EXPECT_EQ(a.valori("NOME", true), (QStringList{"- 9", "NERI ANNA - 8", "VERDI MARIO - 7", "VERDI MARIO - 7"}));
    EXPECT_EQ(a.valori("QTASCA", true), (QStringList{"3", "2", "0", "4"}));
    EXPECT_EQ(a.valori("QTACAR", true), (QStringList{"0", "0", "1", "0"}));

    // With 2024: its causal 2 hands out there.
    f.Azzera_variabili();
    f.CB_ANNI->setCurrentIndex(1);
    f.AE_CODPER->setText(QStringLiteral("7"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NOME", true), (QStringList{"VERDI MARIO - 7", "VERDI MARIO - 7", "VERDI MARIO - 7"}));
    EXPECT_EQ(a.valori("QTASCA", true), (QStringList{"0", "4", "6"}));
    EXPECT_EQ(a.valori("DESCCAU", true).at(2), QStringLiteral("CONSEGNA"));
}

TEST(Ssmovsper, StampaDellaScheda)
{
    Ambiente_personale a;
    TFM_SSMOVSPER &f = *a.f;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("MOVIMENTI - SCHEDE PERSONALE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("VERDI MARIO - 7")));
    EXPECT_TRUE(t.contains(QStringLiteral("guanti da lavoro")));
    // The band headings, and the page footer with the processing date and
    // the page number.
    for (const char *c : {"ARTICOLO", "MOVIMENTO", "QUANTITA'", "COMMESSA", "CAUSALE", "Pagina 1 di 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(c))) << c;
    EXPECT_TRUE(t.contains(f.ME_DATAELAB->text()));
}

// The earlier years: one without its area in AREEDIT (2023) is left out
// unseen; one without the movement headers still lists its lines when no
// deposit is asked; one without its staff table stops the run with the
// engine's word rather than dropping the year.
TEST(Ssmovsper, AnniPrecedentiETabelleMancanti)
{
    Ambiente_personale a;
    TFM_SSMOVSPER &f = *a.f;
    const QDir anno24(AreaDiLavoro::q(a.area.anni.at(0)));
    auto esegui = [&] {
        f.Azzera_variabili();
        f.CB_ANNI->setCurrentIndex(2); // 2025-2024-2023
        f.AE_CODPER->setText(QStringLiteral("7"));
        a.conferma();
    };
    esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("QTASCA", true), (QStringList{"0", "4", "6"}));

    ASSERT_TRUE(QFile::remove(anno24.filePath(QStringLiteral("MOVMAG.DBF"))));
    esegui();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("QTASCA", true), (QStringList{"0", "4", "6"}));

    ASSERT_TRUE(QFile::remove(anno24.filePath(QStringLiteral("PERSONA.DBF"))));
    esegui();
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(a.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n")))
        << a.ultimo().toStdString();
}

// Within each member: by description regardless of case, newest first in
// each; a period typed back to front takes nothing.
TEST(Ssmovsper, OrdinePerDescrizioneEPeriodoRovesciato)
{
    Ambiente_personale a;
    TFM_SSMOVSPER &f = *a.f;
    {
        Tabella movdet;
        apriTabella(movdet, QStringLiteral("MOVDET"));
        Ambiente_personale::riga(movdet, 6, {2025, 3, 4}, 1, 8, "CASCO", 1);
        Ambiente_personale::riga(movdet, 7, {2025, 3, 5}, 1, 8, "ELMETTO", 1);
        modifica(movdet, 6, {{"DESC", "Casco"}});
        modifica(movdet, 7, {{"DESC", "elmetto"}});
    }
    f.AE_CODPER->setText(QStringLiteral("8"));
    f.CB_ORDINAMENTO->setCurrentIndex(2); // descrizione articolo e data
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("ARTICOLO", true), (QStringList{"CASCO", "ELMETTO", "GUANTI"}));

    f.Azzera_variabili();
    f.ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    f.ME_DATAFIN->setDateText(QStringLiteral("01.02.2025"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."));
}
