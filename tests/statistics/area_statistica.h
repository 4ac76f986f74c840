#pragma once
// What the statistics forms' fixtures share: a working area with scripted
// services, the prints as PDF files in a folder of their own, the folders of
// two years; a table of a year opened, and the sales causals (invoice,
// credit note, counter sale, its return, receipt) numbered 1 to 5.

#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QTemporaryDir>

namespace vorn::test {

struct Area_statistica
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    QString a24, a25;

    static void apri(Tabella &t, const QString &c)
    {
        ASSERT_TRUE(Apri_file_tabella(t, false, t.Nome() + QStringLiteral(".DBF"), {}, c, true));
    }
    static void causali_vendita(const QString &c)
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        apri(t, c);
        const char *righe[][4] = {{"FATTURA", "F", "-", "S"},
                                  {"NOTA DI CREDITO", "N", "+", "S"},
                                  {"VENDITA AL BANCO", "V", "-", ""},
                                  {"RESO VENDITA AL BANCO", "J", "+", ""},
                                  {"RICEVUTA FISCALE", "I", "-", "S"}};
        for (const auto &r : righe) {
            const uint32_t n = aggiungi(t, {{"DESC", r[0]}, {"TIPO", r[1]}, {"GIACENZA", r[2]}, {"FATTURATO1", r[3]}});
            modifica(t, n, {{"CODICE", double(n)}});
        }
    }
};

} // namespace vorn::test
