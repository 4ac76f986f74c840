/*
 * Turns the weekday hours on each mechanic's record into a list of daily entries of work and
 * leave, then writes the list with one registration per date. The list is built with the dates in
 * the outer loop, so entries of the same date lie next to each other, and the later grouping
 * depends on that. The scripted services stand ready before the tables are opened, so whatever
 * they were prompted with can become the error text.
 */
#include "demo/presenze_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/officina/meccanici.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn::demo {

bool Riempi_presenze_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error)
{
    Imposta_aree_demo(areas, company, year);
    ui::ScriptedServices servizi;
    auto fine = [error](bool ok, const QString &e) {
        return Fine_anno_demo(ok, QStringLiteral("Presenze dimostrative: "), e, error);
    };
    Tabella meccani(QStringLiteral("MECCANI")), mecpre(QStringLiteral("MECPRE")), permessi(QStringLiteral("PERMESSI")),
        tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&meccani, &mecpre, &permessi}, {}, tabm2, true))
        return fine(false, servizi.prompts.texts().join(QLatin1Char(' ')));

    // Each mechanic's weekday hours (hours,minutes) as his record keeps them.
    struct Meccanico
    {
        int codice;
        double ore[6];
    };
    std::vector<Meccanico> elenco;
    const char *const campi[] = {"ORELUN", "OREMAR", "OREMER", "OREGIO", "OREVEN", "ORESAB"};
    for (meccani.GoTop(); !meccani.Eof(); meccani.Skip(1)) {
        // The mechanic's code is his record number in MECCANI, not a field of the record.
        Meccanico m{int(meccani.RecNo()), {}};
        for (int i = 0; i < 6; ++i)
            m.ore[i] = meccani.GetDouble(campi[i]);
        elenco.push_back(m);
    }

    // The last six weeks up to yesterday, within the year.
    const QDate oggi = vorn::Oggi();
    // The range is 42 days ending yesterday, cut to the year at both ends. On 10 January with the
    // previous year it runs from 29 November to 31 December. On 1 January of the same year dal
    // falls after al, the loop never runs and the function succeeds with nothing written.
    const QDate dal = std::max(oggi.addDays(-42), QDate(anno, 1, 1));
    const QDate al = std::min(oggi.addDays(-1), QDate(anno, 12, 31));
    std::vector<Giorno_meccanico> giorni;
    int n = 0;
    for (QDate d = dal; d <= al; d = d.addDays(1)) {
        // Sunday is day 7 and has no place in the six weekday hours, so this test also keeps the
        // index below within the array.
        if (d.dayOfWeek() == 7)
            continue;
        for (const Meccanico &m : elenco) {
            const double previste = m.ore[d.dayOfWeek() - 1];
            if (previste <= 0)
                continue;
            // The counter runs across all mechanics and counts just the days with expected hours,
            // so the leave days fall on varying people and dates without any random source. The
            // test for 17 comes first: entry 119, divisible by both 17 and 7, is a full day off.
            ++n;
            Giorno_meccanico g{.codice = m.codice, .giorno = d};
            const int ore = int(previste);
            // The decimals are minutes, not hundredths of an hour: 7.30 gives 7 hours and 30
            // minutes. Rounding is needed because 7.30 - 7 comes out slightly under 0.30 in
            // binary, and truncation would give 29.
            const int minuti = int(std::lround((previste - ore) * 100));
            if (n % 17 == 0) {
                // A day off on leave.
                g.permesso = previste;
            } else if (n % 7 == 0) {
                // Two hours of leave, the rest worked.
                g.ore = ore - 2;
                g.minuti = minuti;
                g.permesso = 2;
            } else {
                g.ore = ore;
                g.minuti = minuti;
            }
            giorni.push_back(g);
        }
    }
    if (giorni.empty())
        return fine(true, {});

    // One confirmation per day, as the form makes them.
    for (size_t i = 0; i < giorni.size();) {
        const QDate giorno = giorni[i].giorno;
        size_t j = i;
        // Leaves j one past the last entry of this date, so i to j - 1 is one day for all its
        // mechanics.
        while (j < giorni.size() && giorni[j].giorno == giorno)
            ++j;
        Passi_registrazione passi;
        passi.blocchi = [&](Blocchi_documento &b) {
            b.Tabella_intera(meccani);
            b.Tabella_intera(mecpre);
            b.Tabella_intera(permessi);
        };
        passi.documento = QStringLiteral("Presenze e Assenze del ") + giorno.toString(QStringLiteral("dd.MM.yyyy"));
        // The closure holds i and j by value but the tables and the list by reference, so it must
        // run while they are still alive, as it does in the call below.
        passi.scrivi = [&, i, j](Registrazione &reg) {
            for (size_t k = i; k < j; ++k)
                Scrivi_giorno_meccanico(reg, mecpre, permessi, giorni[k]);
            return true;
        };
        if (!Esegui_registrazione(passi))
            return fine(false, servizi.prompts.texts().join(QLatin1Char(' ')));
        i = j;
    }
    return fine(true, {});
}

} // namespace vorn::demo
