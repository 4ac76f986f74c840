/*
 * Assigns automatic codes to up to eight articles and schedules new prices for one customer, in
 * the tables of the last year folder. The marked accounts are collected first, then the articles
 * sold to them in every folder given, and only then is ARTICOLI scanned, because each pass filters
 * on the result of the one before. The price part is independent of the codes and works on
 * CONDVEND and list 1. Failures come back as false with a text in error, and a TableError is
 * turned into the same form.
 */
#include "demo/ean_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/anagrafiche/codici_barre.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/ripristini/assegnazione_ean.h"
#include "lib/ripristini/condizioni_vendita.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <map>
#include <set>

namespace vorn::demo {

// anni needs at least one folder, since its last element is taken at once, and error must point to
// a string: it is written without a test.
bool Riempi_ean_demo(const InstallAreas &areas, const std::filesystem::path &company,
                     const std::vector<std::filesystem::path> &anni, QString *error)
{
    const std::filesystem::path &anno = anni.back();
    // No question may come up: a question is a failure.
    ui::ScriptedServices servizi;
    try {
        Imposta_aree_demo(areas, company, anno);
        Prepara_log_ean();
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella articoli(QStringLiteral("ARTICOLI")), tab_mag(QStringLiteral("TAB_MAG")),
            clienti(QStringLiteral("CLIENTI")), condvend(QStringLiteral("CONDVEND"));
        Tabella log;
        if (!Apri_archivi(false, {&articoli, &tab_mag, &clienti, &condvend}, {}, catalogo, true)) {
            *error = QStringLiteral("tabelle dei codici EAN non apribili");
            return false;
        }
        Apri_log_ean(log);
        // An account is the pair MMCC and SSSS; neither number identifies a customer alone.
        std::set<std::pair<int, int>> ean;
        for (clienti.GoTop(); !clienti.Eof(); clienti.Skip(1))
            if (clienti.GetInteger("CHECKEAN") == 1)
                ean.insert({clienti.GetInteger("MMCC"), clienti.GetInteger("SSSS")});
        // Sold to them this year or the last, as their letters look.
        std::set<QString> venduti;
        // A folder whose FATMOV does not open is passed over, so one year of sales is enough.
        for (const std::filesystem::path &a : anni) {
            Tabella righe(QStringLiteral("FATMOV"));
            if (!Apri_file_tabella(righe, false, QStringLiteral("FATMOV.DBF"), {}, QString::fromStdString(a.string()),
                                   false))
                continue;
            // Codes are stored in upper case and looked up in upper case below, so "ab1" on a sale
            // matches "AB1" in ARTICOLI. The set drops repeated sales.
            for (righe.GoTop(); !righe.Eof(); righe.Skip(1))
                if (ean.count({righe.GetInteger("MMCC"), righe.GetInteger("SSSS")}))
                    venduti.insert(righe.GetTrimString("ARTICOLO").toUpper());
        }
        // The first eight sold without a code; the rest keep none.
        std::vector<Riga_ean> righe;
        for (articoli.SetOrder(1), articoli.GoTop(); !articoli.Eof() && righe.size() < 8; articoli.Skip(1))
            if (articoli.GetTrimString("CODICEBAR").isEmpty() &&
                venduti.count(articoli.GetTrimString("CODICE").toUpper()))
                righe.push_back(
                    {articoli.GetTrimString("CODICE"), articoli.GetTrimString("DESC"), {}, articoli.RecNo(), true});
        if (!righe.empty()) {
            // The locks are requested together and before anything is assigned; blocchi stays in
            // scope until the assignment has returned.
            Blocchi_documento blocchi;
            blocchi.Record(tab_mag, 1);
            blocchi.Tabella_intera(articoli);
            blocchi.Tabella_intera(log);
            if (!blocchi.Prendi()) {
                *error = QStringLiteral("articoli non bloccabili per i codici EAN");
                return false;
            }
            // righe is moved into the call and must not be read after it.
            const Esito_ean e = Assegna_codici_ean({.articoli = &articoli,
                                                    .tab_mag = &tab_mag,
                                                    .log = &log,
                                                    .righe = std::move(righe),
                                                    .titolo = QStringLiteral(" Articoli "),
                                                    .stato = QString(),
                                                    .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                                   nullptr);
            if (e.errore) {
                *error = QStringLiteral("codici EAN: ") + e.testo_errore;
                return false;
            }
        }
        // The first customer with special prices below list 1 gets them
        // scheduled from the first of next month.
        std::map<std::pair<int, int>, std::vector<Condizione_da_programmare>> per_cliente;
        articoli.SetOrder(1);
        for (condvend.SetOrder(1), condvend.GoTop(); !condvend.Eof(); condvend.Skip(1)) {
            const QString codice = condvend.GetTrimString("ARTICOLO");
            const double prezzo = condvend.GetDouble("PREZZO");
            // The key is upper case and filled to 20 characters. The code is compared again after
            // the Seek, so a record with another code is refused.
            if (prezzo <= 0 || !articoli.Seek(codice.toUpper().leftJustified(20)) ||
                articoli.GetTrimString("CODICE").toUpper() != codice.toUpper())
                continue;
            const double listino = articoli.GetDouble("PREZZO_1");
            // Each price that differs from list 1 counts: with a list price of 10.00, both 9.50
            // and 10.50 are kept and 10.00 is left out.
            if (listino > 0 && listino != prezzo)
                per_cliente[{condvend.GetInteger("MMCC"), condvend.GetInteger("SSSS")}].push_back(
                    {condvend.RecNo(), condvend.GetInteger("MMCC"), condvend.GetInteger("SSSS"), codice, prezzo,
                     listino});
        }
        if (!per_cliente.empty()) {
            // The map is sorted by account, so the entry taken is the lowest pair: 4/7 comes
            // before 4/12, and both before 5/1.
            const auto &[conto, righe_c] = *per_cliente.begin();
            const QDate oggi = vorn::Oggi();
            // The date is the first of this month plus one month, so a run in December schedules
            // for 1 January of the next year.
            const Esito_condizioni e =
                Programma_condizioni({.condvend = &condvend,
                                      .righe = righe_c,
                                      .data = QDate(oggi.year(), oggi.month(), 1).addMonths(1),
                                      .documento = QStringLiteral("Condizioni di vendita cliente ") +
                                                   QString::number(conto.first) + u'/' + QString::number(conto.second),
                                      .titolo = QStringLiteral(" Conferma "),
                                      .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                     nullptr);
            if (e.errore) {
                *error = QStringLiteral("condizioni di vendita: ") + e.testo_errore;
                return false;
            }
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    // Tested last, when both saves have already run: an unexpected question fails the call but
    // does not undo them.
    if (!servizi.prompts.calls.empty()) {
        *error = QStringLiteral("domanda inattesa: ") + servizi.prompts.texts().join(u'|');
        return false;
    }
    return true;
}

} // namespace vorn::demo
