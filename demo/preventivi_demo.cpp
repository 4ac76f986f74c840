/*
 * Saves up to four quotes for a year through the quote object, then opens the order object and
 * turns the first saved quote into an order. Customers and articles are picked by scanning the
 * tables, so the quotes adapt to whatever the archive holds. The quote side is closed before the
 * order side is opened, and the header record number kept after the save is what links the two.
 * Too little data, or no quote dated up to today, ends the work as a success.
 */
#include "demo/preventivi_demo.h"
#include "demo/documenti_demo.h"
#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/ordini/preventivi_cliente.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

namespace vorn::demo {

namespace {

struct Preventivo_demo
{
    int mese, giorno;
    const char *stato, *cortese, *vsrif;
    // The position counts within the list of usable articles gathered at run time, starting from
    // 0; it is not a record number.
    std::vector<std::pair<int, double>> righe; // article position, quantity
};

// Returns false with errore filled when a step fails, and true also when there was nothing to do.
bool annoPreventivi(int anno, QString *errore)
{
    Preventivo_cliente p;
    if (!p.Apri()) {
        *errore = QStringLiteral("preventivi clienti non apribili");
        return false;
    }
    // Customers and articles as the shop has them: the first ones usable.
    std::vector<uint32_t> clienti;
    Tabella &cli = p.Tabella_di(QStringLiteral("CLIENTI"));
    cli.SetOrder(1);
    // Takes the first four customers in the table's order 1 that pass every test. An empty country
    // code counts as accepted, like IT.
    for (cli.GoTop(); !cli.Eof() && clienti.size() < 4; cli.Skip(1))
        if (cli.GetInteger("MMCC") > 0 && cli.GetInteger("SPLITPAY") != 1 &&
            !cli.GetString("NOTE2").startsWith(u"**") && cli.GetTrimString("ESE_IVA").isEmpty() &&
            cli.GetInteger("ARTSOLOCV") != 1 &&
            QStringList{QString(), QStringLiteral("IT")}.contains(cli.GetTrimString("CODISO").toUpper()) &&
            Cliente_fattura_valido(cli)) // a quote may become an invoice
            clienti.push_back(cli.RecNo());
    QStringList articoli;
    Tabella &art = p.Tabella_di(QStringLiteral("ARTICOLI"));
    art.SetOrder(1);
    // Up to eight articles with a price and a VAT rate are gathered. The quotes below use
    // positions 0 to 3, hence the minimum of four checked after the loop.
    for (art.GoTop(); !art.Eof() && articoli.size() < 8; art.Skip(1))
        if (art.GetDouble("PREZZO_1") > 0 && !art.GetTrimString("ALIQUOTA").isEmpty())
            articoli << art.GetTrimString("CODICE");
    if (clienti.empty() || articoli.size() < 4)
        return true;

    // The entries must stay in date order, because the loop below stops at the first one in the
    // future. On 15 March the first two are saved and the others are left out.
    const Preventivo_demo preventivi[] = {
        {2, 3, "A", "SIG. FABBRI", "RICHIESTA TEL. DEL 01/02", {{0, 10}, {1, 4}, {2, 2}}},
        {3, 12, "A", "UFFICIO ACQUISTI", "VS. EMAIL DEL 10/03", {{3, 25}, {1, 6}}},
        {4, 20, "S", "GEOM. NERI", "CANTIERE VIA DANTE", {{2, 3}, {0, 12}, {3, 5}}},
        {5, 8, "A", "SIG.RA COSTA", "", {{1, 2}, {2, 1}}},
    };
    const QDate oggi = vorn::Oggi();
    std::vector<uint32_t> salvati;
    int k = 0;
    for (const Preventivo_demo &d : preventivi) {
        const QDate data(anno, d.mese, d.giorno);
        if (data > oggi)
            break;
        p.Nuovo();
        p.testata.data = data;
        // Customers are used in turn: with three of them, the fourth quote goes back to the first
        // customer. The customer is applied before the other header fields, so the payment test
        // below sees what he brought.
        if (!p.Applica_cliente(clienti[size_t(k++) % clienti.size()], true)) {
            *errore = QStringLiteral("cliente dei preventivi non utilizzabile");
            return false;
        }
        // Payment 1 is applied just when the customer left none.
        if (p.testata.pagamento == 0)
            p.testata.pagamento = p.Applica_pagamento(1);
        p.testata.sigla = QStringLiteral("DEM");
        p.testata.stato = QString::fromLatin1(d.stato);
        p.testata.cortese = QString::fromLatin1(d.cortese);
        p.testata.vsrif = QString::fromLatin1(d.vsrif);
        p.testata.notet[0] =
            QStringLiteral("Come da Vs. gentile richiesta Vi sottoponiamo la nostra migliore offerta.");
        p.testata.notec[0] = QStringLiteral("Validità dell'offerta: 30 giorni.");
        for (const auto &[i, qta] : d.righe) {
            Nuova_riga_ordine r;
            r.articolo = articoli[i];
            r.qta = qta;
            if (!p.Aggiungi_riga(r)) {
                *errore = QStringLiteral("articolo %1 non utilizzabile nei preventivi").arg(r.articolo);
                return false;
            }
        }
        if (!p.Salva()) {
            *errore = QStringLiteral("preventivo del %1 non registrato").arg(data.toString(u"dd.MM.yyyy"));
            return false;
        }
        // Read after the save and before the next Nuovo, while the object still stands on the
        // quote just written.
        salvati.push_back(p.Record_testata());
    }
    p.Chiudi();
    if (salvati.empty())
        return true;

    // The first quote becomes an order a week later.
    Ordine_cliente o;
    if (!o.Apri()) {
        *errore = QStringLiteral("ordini clienti non apribili");
        return false;
    }
    Tabella &cau = o.Tabella_di(QStringLiteral("CAUSAMAG"));
    int causale = 0;
    // The first undeleted causal of type O in record order is used, identified by its record
    // number. If there is none, the quotes remain and no order is made.
    for (cau.SetOrder(0), cau.GoTop(); !cau.Eof() && causale == 0; cau.Skip(1))
        if (!cau.IsDeleted() && cau.GetTrimString("TIPO").toUpper() == u"O")
            causale = int(cau.RecNo());
    if (causale == 0)
        return true;
    o.Nuovo();
    if (!o.Applica_causale(causale, false)) {
        *errore = QStringLiteral("causale degli ordini non utilizzabile");
        return false;
    }
    // Seven days after 3 February gives 10 February, which is then passed through the working-day
    // helper.
    o.testata.data = Giorno_lavoro_demo(QDate(anno, preventivi[0].mese, preventivi[0].giorno).addDays(7));
    o.testata.sigla = QStringLiteral("DEM");
    // The three conditions run in this order: the quote is loaded into the order, the order must
    // then hold a reference to a quote, and only then is it saved.
    if (!Carica_offerta(o, salvati.front()) || o.record_preventivo == 0 || !o.Salva()) {
        *errore = QStringLiteral("ordine dal preventivo non registrato");
        return false;
    }
    return true;
}

} // namespace

// Passes one folder and one year to the routine that handles lists of them. The last function
// tells it which further messages to admit, by their opening word.
bool Riempi_preventivi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::filesystem::path &cartella, int anno, QString *error)
{
    // What a save may say besides the admitted warnings: another number
    // than the one announced.
    return Riempi_anni_demo(
        areas, company, {cartella}, {anno}, error,
        [](const std::filesystem::path &, int a, QString *e) { return annoPreventivi(a, e); },
        [](const QString &t) { return t.startsWith(QStringLiteral("Assegnazione ")); });
}

} // namespace vorn::demo
