/*
 * Enters campaigns and trips for the demo year by way of the programs' own save objects, so the
 * records take the same path as those keyed in by a user. Each of the two public functions hands a
 * worker to Riempi_anno_demo, which gets the areas, the two folders and an error prefix. The
 * worker first collects keys of existing customers, articles and, for trips, agents; its fixed
 * tables then refer to them by position in those lists. A list that comes out too short therefore
 * ends the run before anything is saved.
 */
#include "demo/campagne_demo.h"

#include "demo/giorni_demo.h"
#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/magazzino/campagne.h"
#include "lib/ordini/trasferte.h"
#include "masterdata/codici/u_gesalb.h"
#include "masterdata/codici/u_gestru.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <functional>

#include <utility>
#include <vector>

namespace vorn::demo {

namespace {

// Works in two stages: it reads three customer accounts and six article codes, then saves one
// campaign for each account. On failure it returns false with the reason in errore, and campaigns
// saved earlier in the loop are not taken back here.
bool Campagne(int anno, QString *errore)
{
    Tabella clienti(QStringLiteral("CLIENTI")), articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clienti, &articoli}, {}, catalogo, true)) {
        *errore = QStringLiteral("CLIENTI o ARTICOLI non aperti");
        return false;
    }
    // An account is the pair MMCC and SSSS; the scan passes over deleted records and those where
    // either half is not positive.
    std::vector<std::pair<int, int>> conti;
    clienti.SetOrder(1);
    for (clienti.GoTop(); !clienti.Eof() && conti.size() < 3; clienti.Skip(1))
        if (!clienti.IsDeleted() && clienti.GetLong("MMCC") > 0 && clienti.GetLong("SSSS") > 0)
            conti.emplace_back(clienti.GetLong("MMCC"), clienti.GetLong("SSSS"));
    QStringList codici;
    articoli.SetOrder(1);
    for (articoli.GoTop(); !articoli.Eof() && codici.size() < 6; articoli.Skip(1))
        if (!articoli.IsDeleted() && !articoli.GetTrimString("CODICE").isEmpty())
            codici << articoli.GetTrimString("CODICE");
    // From here on only the copied numbers and codes are needed, so both tables are closed before
    // Campagna_vendita opens its own.
    clienti.Close();
    articoli.Close();
    // The table below uses accounts 0 to 2 and codes 0 to 5 without further checks, so these
    // minimums are what keeps its indexes in range. A new row with a higher index needs a higher
    // limit in the scan as well as here.
    if (conti.size() < 3 || codici.size() < 6) {
        *errore = QStringLiteral("clienti o articoli insufficienti");
        return false;
    }
    struct Campagna_demo
    {
        QDate ini, fin;
        const char *nota1, *nota2;
        // The first number is a position in codici, counted from 0, and not an article code.
        std::vector<std::pair<int, double>> righe; // article of the list, quantity
    };
    // The position of a campaign also picks its customer. The third entry goes to conti[2], and
    // its row {5, 24} orders 24 of the sixth article code found.
    const Campagna_demo campagne[] = {
        {QDate(anno, 3, 1),
         QDate(anno, 5, 31),
         "Campagna primavera: consegne mensili",
         "Prezzi di listino 2 bloccati",
         {{0, 120}, {1, 48}, {2, 250}}},
        {QDate(anno, 6, 1), QDate(anno, 9, 30), "Stagione estiva cantieri", "", {{3, 30}, {4, 12.5}}},
        {QDate(anno, 10, 1), QDate(anno, 12, 31), "Scorte per fine anno", "Ritiro in sede", {{0, 60}, {5, 24}}},
    };
    // One object serves the three saves; it is opened once and must be open before the first
    // Salva.
    Campagna_vendita c;
    if (!c.Apri()) {
        *errore = QStringLiteral("tabelle delle campagne non aperte");
        return false;
    }
    for (size_t i = 0; i < std::size(campagne); ++i) {
        const Campagna_demo &k = campagne[i];
        Dati_campagna d;
        d.dataini = k.ini;
        d.datafin = k.fin;
        d.mmcc = conti[i].first;
        d.ssss = conti[i].second;
        d.note1 = QString::fromUtf8(k.nota1);
        d.note2 = QString::fromUtf8(k.nota2);
        std::vector<Riga_campagna> righe;
        // Only article and quantity come from the table; the other members of the row start at
        // zero, false or empty.
        for (const auto &[articolo, qta] : k.righe)
            righe.push_back({codici[articolo], qta, 0, false, {}});
        Esito_campagna e;
        if (!c.Salva(d, righe, e)) {
            *errore = QStringLiteral("campagna non salvata");
            return false;
        }
    }
    return true;
}

} // namespace

// The worker has no use for the scripted services, as no window is opened for campaigns; the
// lambda leaves that parameter unnamed.
bool Riempi_campagne_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error)
{
    return Riempi_anno_demo(
        areas, company, year, QStringLiteral("Campagne dimostrative: "),
        [anno](ui::ScriptedServices &, QString *e) { return Campagne(anno, e); }, error);
}

namespace {

// The first customers and agents, the first articles.
struct Conti_demo
{
    // MMCC and SSSS of each customer, in that order.
    std::vector<std::pair<int, int>> clienti;
    std::vector<int> agenti; // AGENTI records
    QStringList articoli;
};

// Fills c for Trasferte and fails unless it finds three customers, two agents and three articles.
// The lists are appended to, so c must come in empty.
bool Conti(Conti_demo &c, QString *errore)
{
    Tabella clienti(QStringLiteral("CLIENTI")), articoli(QStringLiteral("ARTICOLI")), agenti(QStringLiteral("AGENTI")),
        catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clienti, &articoli, &agenti}, {}, catalogo, true)) {
        *errore = QStringLiteral("CLIENTI, ARTICOLI o AGENTI non aperti");
        return false;
    }
    clienti.SetOrder(1);
    for (clienti.GoTop(); !clienti.Eof() && c.clienti.size() < 3; clienti.Skip(1))
        if (!clienti.IsDeleted() && clienti.GetLong("MMCC") > 0 && clienti.GetLong("SSSS") > 0)
            c.clienti.emplace_back(clienti.GetLong("MMCC"), clienti.GetLong("SSSS"));
    // Agents are walked by physical record, from 1, because the trip stores the record number
    // itself in codage. Deleted ones are skipped without renumbering: if record 1 is deleted, the
    // list holds 2 and 3.
    for (uint32_t r = 1; r <= agenti.RecCount() && c.agenti.size() < 2; ++r) {
        agenti.Go(r);
        if (!agenti.IsDeleted())
            c.agenti.push_back(int(r));
    }
    articoli.SetOrder(1);
    for (articoli.GoTop(); !articoli.Eof() && c.articoli.size() < 3; articoli.Skip(1))
        if (!articoli.IsDeleted() && !articoli.GetTrimString("CODICE").isEmpty())
            c.articoli << articoli.GetTrimString("CODICE");
    // These minimums match the highest positions used by the trips: customer 2, agent 1 and
    // article 2.
    if (c.clienti.size() < 3 || c.agenti.size() < 2 || c.articoli.size() < 3) {
        *errore = QStringLiteral("clienti, agenti o articoli insufficienti");
        return false;
    }
    return true;
}

// Collects the keys, enters the make-up artists and hotels through their windows, then saves the
// trips that are due by today's date.
bool Trasferte(ui::ScriptedServices &servizi, int anno, QString *errore)
{
    Conti_demo c;
    if (!Conti(c, errore))
        return false;
    // These codes come before the trips because the trips name them: AN01 and LB02 in codtru, H1
    // and H2 in albergo. The hotels are not attempted if the artists fail.
    if (!Inserisci(FM_GESTRU,
                   {{{"ED_CODICE", "AN01"}, {"ED_NOME", "Anna Neri"}, {"ED_CELLULARE", "347 1122334"}},
                    {{"ED_CODICE", "LB02"}, {"ED_NOME", "Laura Bassi"}, {"ED_TELEFONO", "0543 778899"}}},
                   servizi, errore) ||
        !Inserisci(
            FM_GESALB,
            {{{"ED_CODICE", "H1"}, {"ED_NOME", "Hotel Centrale"}, {"ED_LOCALITA", "Bologna"}, {"ED_PROV", "BO"}},
             {{"ED_CODICE", "H2"}, {"ED_NOME", "Albergo del Porto"}, {"ED_LOCALITA", "Ancona"}, {"ED_PROV", "AN"}}},
            servizi, errore))
        return false;
    struct Trasferta_demo
    {
        const char *stato;
        QDate data, ini, fin;
        // Positions in the lists of Conti_demo, counted from 0.
        int cliente, agente;
        const char *truccatore, *albergo, *motivo, *tipo;
        int notti;
        double viaggio, hotel, compenso;
        bool pagata;
        std::vector<Spesa_trasferta> spese;
        std::vector<std::pair<int, double>> prodotti; // article, quantity
    };
    // Keep the entries in order of booking date, the first date of each: the loop below stops at
    // the first one still to come and would miss an earlier date placed after it.
    const Trasferta_demo trasferte[] = {
        {"C",
         QDate(anno, 2, 10),
         QDate(anno, 3, 3),
         QDate(anno, 3, 5),
         0,
         0,
         "AN01",
         "H1",
         "Giornate trucco in negozio",
         "T",
         2,
         64.8,
         180,
         420,
         true,
         {{QStringLiteral("Taxi stazione"), 18.5, QDate(anno, 3, 3), 0, false},
          {QStringLiteral("Cena"), 32, QDate(anno, 3, 4), 0, false}},
         {{0, 6}, {1, 4}}},
        {"A",
         QDate(anno, 4, 2),
         QDate(anno, 5, 12),
         QDate(anno, 5, 13),
         1,
         1,
         "LB02",
         "H2",
         "Presentazione nuova linea",
         "A",
         1,
         95,
         85,
         260,
         false,
         {{QStringLiteral("Pedaggio autostradale"), 14.2, QDate(anno, 5, 12), 0, false}},
         {{2, 10}}},
        {"S",
         QDate(anno, 6, 1),
         QDate(anno, 9, 20),
         QDate(anno, 9, 21),
         2,
         0,
         "AN01",
         "",
         "Evento fiera",
         "Z",
         0,
         0,
         0,
         300,
         false,
         {},
         {}},
        {"X",
         QDate(anno, 6, 15),
         QDate(anno, 7, 8),
         QDate(anno, 7, 8),
         0,
         1,
         "LB02",
         "",
         "Corso trucco",
         "",
         0,
         0,
         0,
         150,
         false,
         {},
         {}},
    };
    Trasferta t;
    if (!t.Apri()) {
        *errore = QStringLiteral("tabelle delle trasferte non aperte");
        return false;
    }
    // The trips booked up to today, their expenses so far, paid once over;
    // early in the year the first one is booked today.
    const QDate oggi = Oggi();
    // Counts the trips accepted so far, so that just the first can be moved to today.
    int prenotate = 0;
    for (const Trasferta_demo &k : trasferte) {
        QDate data = k.data;
        if (data > oggi) {
            // On 20 April the trips of 10 February and 2 April are saved and the one of 1 June
            // ends the loop. On 15 January the first trip is moved and the second ends it, which
            // leaves one trip in the archive.
            if (prenotate > 0)
                break;
            // Only the booking date moves; the start and end of the trip stay as in the table.
            data = Giorno_lavoro_demo(oggi);
        }
        ++prenotate;
        std::vector<Spesa_trasferta> spese;
        // An expense dated today counts. On 3 March the first trip carries the taxi of 18.50, and
        // from 4 March the dinner of 32 too.
        for (const Spesa_trasferta &x : k.spese)
            if (x.data <= oggi)
                spese.push_back(x);
        Dati_trasferta d;
        d.data = data;
        d.stato = QString::fromLatin1(k.stato);
        d.dataini = k.ini;
        d.datafin = k.fin;
        d.mmcc = c.clienti[size_t(k.cliente)].first;
        d.ssss = c.clienti[size_t(k.cliente)].second;
        d.codage = c.agenti[size_t(k.agente)];
        d.codtru = QString::fromLatin1(k.truccatore);
        d.albergo = QString::fromLatin1(k.albergo);
        d.motivo = QString::fromUtf8(k.motivo);
        d.tipotra = QString::fromLatin1(k.tipo);
        d.notti = k.notti;
        d.costotra = k.viaggio;
        d.costoalb = k.hotel;
        d.imptra = k.compenso;
        // A trip marked as paid counts as such only once its last day is reached: the first one
        // turns paid on 5 March and is unpaid on the 4th.
        d.sepagato = k.pagata && k.fin <= oggi;
        d.noteage = QStringLiteral("Confermare l'orario con il negozio");
        std::vector<Prodotto_trasferta> prodotti;
        for (const auto &[articolo, qta] : k.prodotti)
            prodotti.push_back({c.articoli[articolo], 0, qta, 0, false});
        Esito_trasferta e;
        // The message also takes the texts gathered by the scripted prompts, which may tell why
        // the save refused.
        if (!t.Salva(d, spese, prodotti, e)) {
            *errore = QStringLiteral("trasferta non salvata: ") + servizi.prompts.texts().join(QLatin1Char(' '));
            return false;
        }
    }
    return true;
}

} // namespace

// Unlike the campaigns, this worker needs the scripted services, both for the two windows and for
// the text of a failed save.
bool Riempi_trasferte_demo(const InstallAreas &areas, const std::filesystem::path &company,
                           const std::filesystem::path &year, int anno, QString *error)
{
    return Riempi_anno_demo(
        areas, company, year, QStringLiteral("Trasferte dimostrative: "),
        [anno](ui::ScriptedServices &servizi, QString *e) { return Trasferte(servizi, anno, e); }, error);
}

} // namespace vorn::demo
