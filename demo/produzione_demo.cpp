/*
 * Writes production sheets and one filling sheet for each year given, by driving the sheet objects
 * from data to confirmation. For a year it points the session at the folder, stores the stock
 * causals in the settings table, collects the kits and then makes the sheets from them. The
 * causals come first, before any sheet is opened. A failed step fills the error text and stops the
 * run, leaving the following years undone.
 */
#include "demo/produzione_demo.h"
#include "demo/giorni_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/produzione/scheda_produzione.h"
#include "lib/produzione/scheda_riempimento.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <set>
#include <vector>

namespace vorn::demo {

namespace {

// The stock causals of the sheets, entered with the others through the
// causals' window, named in TAB_MAG by their record numbers (no window
// edits these settings).
bool causaliProduzione(QString *error)
{
    Tabella catalogo(QStringLiteral("TABM2")), causamag(QStringLiteral("CAUSAMAG")), tab_mag(QStringLiteral("TAB_MAG"));
    if (!Apri_archivi(false, {&causamag, &tab_mag}, {}, catalogo, true)) {
        *error = QStringLiteral("causali di magazzino non apribili");
        return false;
    }
    // Finds a causal by its description, ignoring case, and returns its record number. Records are
    // numbered from 1, so 0 is free to mean not found.
    auto causale = [&](const char *descrizione) {
        for (uint32_t r = 1; r <= causamag.RecCount(); ++r) {
            causamag.Go(r);
            if (!causamag.IsDeleted() &&
                causamag.GetTrimString("DESC").compare(QLatin1String(descrizione), Qt::CaseInsensitive) == 0)
                return int(r);
        }
        return 0;
    };
    const struct
    {
        const char *campo, *descrizione;
    } impostazioni[] = {{"CS_PRO_CA", "Carico da produzione"},
                        {"CS_PRO_SC", "Scarico per produzione"},
                        {"CS_RIE_CA", "Carico da riempimento"},
                        {"CS_RIE_SC", "Scarico per riempimento"},
                        {"CS_SCA_IM", "Scarico imballi da riempimento"}};
    tab_mag.GoTop();
    // The settings are a single record, the first one, and it must be locked before its fields are
    // replaced. An empty table and a refused lock end in the same error.
    if (tab_mag.Eof() || !tab_mag.Rlock(tab_mag.RecNo())) {
        *error = QStringLiteral("tabella di magazzino non disponibile");
        return false;
    }
    for (const auto &i : impostazioni) {
        const int numero = causale(i.descrizione);
        if (numero == 0) {
            *error = QStringLiteral("causale \"%1\" mancante").arg(QLatin1String(i.descrizione));
            // The lock has to be released on this way out too, or the record would stay locked
            // after the failure.
            tab_mag.Unlock(0);
            return false;
        }
        tab_mag.ReplaceDouble(i.campo, numero);
    }
    // The commit comes before the unlock, so the new values are written while the record is still
    // held.
    tab_mag.Commit();
    tab_mag.Unlock(0);
    return true;
}

// The kits: the products of the bill-of-materials rows.
std::vector<QString> kit()
{
    Tabella catalogo(QStringLiteral("TABM2")), artcom(QStringLiteral("ARTCOM"));
    std::vector<QString> out;
    // If the table can't be opened the list comes back empty, which the caller treats like an
    // archive without kits: no sheets and no error.
    if (!Apri_archivi(false, {&artcom}, {}, catalogo, true))
        return out;
    std::set<QString> visti;
    artcom.SetOrder(1);
    for (artcom.GoTop(); !artcom.Eof(); artcom.Skip(1)) {
        const QString p = artcom.GetTrimString("CODICEPRO").toUpper();
        // A product has a row for each component, so the set lets it through just the first time:
        // a kit of three rows gives one entry. The codes keep the order of their first appearance,
        // in upper case.
        if (!artcom.IsDeleted() && !p.isEmpty() && visti.insert(p).second)
            out.push_back(p);
    }
    return out;
}

} // namespace

namespace {

// The sheets of one year; an earlier year's as they stood at its end.
bool produzioneAnno(const InstallAreas &areas, const std::filesystem::path &company,
                    const std::filesystem::path &cartella, int anno, QString *error)
{
    ui::ScriptedServices servizi; // questions take their default (No): no alternative is taken
    Imposta_aree_demo(areas, company, cartella);
    try {
        if (!causaliProduzione(error))
            return false;
        const std::vector<QString> prodotti = kit();
        // For a past year the last usable day is 31 December, for the current one it is today, so
        // no base date goes beyond it.
        const QDate oggi = std::min(Oggi(), QDate(anno, 12, 31));
        const QDate inizio(anno, 1, 1);
        Scheda_produzione s;
        if (!s.Apri(false)) {
            *error = QStringLiteral("schede di produzione non apribili");
            return false;
        }
        Tabella catalogo(QStringLiteral("TABM2")), articoli(QStringLiteral("ARTICOLI"));
        if (!Apri_archivi(false, {&articoli}, {}, catalogo, true)) {
            *error = QStringLiteral("articoli non apribili");
            return false;
        }
        // Counts the confirmed sheets and spaces their dates. A kit that is skipped doesn't
        // advance it, so no gap is left.
        int fatte = 0;
        for (size_t i = 0; i < prodotti.size() && i < 4; ++i)
            for (int volta = 0; volta < 2; ++volta) {
                articoli.SetOrder(1);
                if (!articoli.Seek(prodotti[i]))
                    continue;
                s.Nuova();
                // The first sheet starts from 16 January and the second from 15 February, 30 days
                // apart for each sheet made. Dates past the limit are brought back to it, so early
                // in a year several sheets may share a day.
                s.data = Giorno_lavoro_demo(std::min(oggi, inizio.addDays(15 + 30 * fatte)));
                if (!s.Scegli_prodotto(articoli.RecNo()))
                    continue;
                // The two rounds of a kit make 4 and then 6 pieces.
                s.quantita = 4 + 2 * volta;
                s.deposito_carico = s.deposito_scarico = 1;
                s.base = Costo_ultimo;
                s.addpro = QStringLiteral("BIANCHI LUCA");
                s.addcon = QStringLiteral("VERDI ANNA");
                // The kit is exploded before the sheet is confirmed, and a failure of either stops
                // the year. The prompts gathered so far are joined into the error to show the
                // reason.
                if (!s.Esplodi() || !s.Conferma()) {
                    *error = QStringLiteral("scheda di produzione di ") + prodotti[i] + QStringLiteral(": ") +
                             servizi.prompts.texts().join(QLatin1Char(' '));
                    return false;
                }
                ++fatte;
            }
        // A filling sheet of the first kit into itself, packed by two.
        if (!prodotti.empty()) {
            Scheda_riempimento r;
            if (!r.Apri(false)) {
                *error = QStringLiteral("schede di riempimento non apribili");
                return false;
            }
            r.data = Giorno_lavoro_demo(std::min(oggi, inizio.addDays(80)));
            // Choosing the product is followed by a look at the productions offered for it. With
            // none, the filling sheet is left out and the year still succeeds.
            if (r.Scegli_prodotto(prodotti[0]) && !r.produzioni.empty()) {
                // Selects the first two productions, or the only one there is.
                for (size_t k = 0; k < r.produzioni.size() && k < 2; ++k)
                    r.Seleziona(k);
                r.Scegli_articolo(0, prodotti[0]);
                // The totals of the row are set before the rows are calculated, and the
                // calculation must come before the confirmation.
                r.righe[0].totcon = 3;
                r.righe[0].totkg = 3;
                r.Calcola_righe();
                r.addsic = QStringLiteral("ROSSI PAOLO");
                if (!r.Conferma()) {
                    *error = QStringLiteral("scheda di riempimento: ") + servizi.prompts.texts().join(QLatin1Char(' '));
                    return false;
                }
            }
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace

bool Riempi_produzione_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::vector<std::filesystem::path> &cartelle, const std::vector<int> &anni,
                            QString *error)
{
    // The two lists are read in pairs, folder i with year i, and the shorter one sets the end.
    // Years done before a failure are not undone here.
    for (size_t i = 0; i < cartelle.size() && i < anni.size(); ++i)
        if (!produzioneAnno(areas, company, cartelle[i], anni[i], error))
            return false;
    return true;
}

} // namespace vorn::demo
