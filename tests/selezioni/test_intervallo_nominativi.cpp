// The agents' range kit: the reset's first and last name, a start name
// found copied to the end, a name not found answered by the agents list (a
// choice gives its name, none empties the edit), the values handed over.

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QFormLayout>

using namespace vorn;
using namespace vorn::test;

TEST(IntervalloNominativi, AgentsRangeWithItsLookups)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    for (const char *n : {"Verdi Ugo", "Bianchi Luca", "Esposito Gino"})
        aggiungi(agenti, {{"NOMINATIVO", QString::fromLatin1(n)}});

    const Ganci_liste salvati = Ganci_lib().liste;
    std::vector<uint32_t> scelte;
    QStringList titoli;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titoli << p.titolo;
        const uint32_t r = scelte.empty() ? 0 : scelte.front();
        if (!scelte.empty())
            scelte.erase(scelte.begin());
        if (r > 0)
            t.Go(r);
        return int(r);
    };

    QWidget pagina;
    auto *campi = new QFormLayout(&pagina);
    QStringList righe;
    Selezione_agenti s(
        &pagina, agenti,
        [&](const QString &titolo, std::initializer_list<QWidget *> controlli) {
            righe << titolo;
            auto *h = new QHBoxLayout();
            for (QWidget *c : controlli)
                h->addWidget(c);
            campi->addRow(titolo, h);
        },
        true);
    EXPECT_EQ(righe, (QStringList{QStringLiteral("Agente iniziale"), QStringLiteral("Agente finale")}));
    // The forms that name the range by code.
    QStringList righe_codice;
    Selezione_agenti per_codice(
        &pagina, agenti, [&](const QString &titolo, std::initializer_list<QWidget *>) { righe_codice << titolo; },
        false, nullptr, false, true);
    EXPECT_EQ(righe_codice, (QStringList{QStringLiteral("Codice iniziale"), QStringLiteral("Codice finale")}));
    EXPECT_EQ(s.ED_CODICEINI->maxLength(), 30);

    s.Azzera();
    EXPECT_EQ(s.ED_CODICEINI->text(), QStringLiteral("Bianchi Luca"));
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("Verdi Ugo"));

    s.ED_CODICEINI->setText(QStringLiteral("ESPOSITO GINO"));
    EXPECT_TRUE(s.Uscita(s.ED_CODICEINI, true));
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("Esposito Gino"));
    EXPECT_TRUE(titoli.isEmpty());

    // Not found: the list, the first record (Verdi) chosen for the end.
    scelte = {1};
    s.ED_CODICEFIN->setText(QStringLiteral("ROSSI"));
    s.Uscita(s.ED_CODICEFIN, true);
    EXPECT_EQ(titoli, QStringList{QStringLiteral("Agenti")});
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("Verdi Ugo"));
    const Valori_selezione_agenti v = s.Valori(true);
    EXPECT_EQ(v.da, QStringLiteral("ESPOSITO GINO"));
    EXPECT_EQ(v.a, QStringLiteral("Verdi Ugo"));
    EXPECT_TRUE(v.solo_attivi);

    // No choice empties it; an unchanged edit is not looked up; other
    // controls are not the kit's.
    s.ED_CODICEINI->setText(QStringLiteral("ZZZ"));
    s.Uscita(s.ED_CODICEINI, true);
    EXPECT_TRUE(s.ED_CODICEINI->text().isEmpty());
    EXPECT_TRUE(s.Uscita(s.ED_CODICEFIN, false));
    EXPECT_EQ(titoli.size(), 2);
    EXPECT_FALSE(s.Uscita(&pagina, true));
    // The start's list: a choice is the end too; with both emptied, no
    // choice leaves neither.
    scelte = {1};
    s.BTR_CODICEClick(false);
    EXPECT_EQ(s.ED_CODICEINI->text(), QStringLiteral("Verdi Ugo"));
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("Verdi Ugo"));
    s.BTR_CODICEClick(false);
    EXPECT_TRUE(s.ED_CODICEINI->text().isEmpty());
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("Verdi Ugo"));
    s.Svuota_entrambi(true);
    s.ED_CODICEINI->setText(QStringLiteral("ZZZ"));
    s.Uscita(s.ED_CODICEINI, true);
    EXPECT_TRUE(s.ED_CODICEINI->text().isEmpty());
    EXPECT_TRUE(s.ED_CODICEFIN->text().isEmpty());
    Ganci_lib().liste = salvati;
}
