#include "demo/campagne_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/magazzino/campagne.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <utility>
#include <vector>

namespace vorn::demo {

namespace {

bool Campagne(int anno, QString *errore)
{
    Tabella clienti(QStringLiteral("CLIENTI")), articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&clienti, &articoli}, {}, catalogo, true)) {
        *errore = QStringLiteral("CLIENTI o ARTICOLI non aperti");
        return false;
    }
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
    clienti.Close();
    articoli.Close();
    if (conti.size() < 3 || codici.size() < 6) {
        *errore = QStringLiteral("clienti o articoli insufficienti");
        return false;
    }
    struct Campagna_demo
    {
        QDate ini, fin;
        const char *nota1, *nota2;
        std::vector<std::pair<int, double>> righe; // article of the list, quantity
    };
    const Campagna_demo campagne[] = {
        {QDate(anno, 3, 1),
         QDate(anno, 5, 31),
         "Campagna primavera: consegne mensili",
         "Prezzi di listino 2 bloccati",
         {{0, 120}, {1, 48}, {2, 250}}},
        {QDate(anno, 6, 1), QDate(anno, 9, 30), "Stagione estiva cantieri", "", {{3, 30}, {4, 12.5}}},
        {QDate(anno, 10, 1), QDate(anno, 12, 31), "Scorte per fine anno", "Ritiro in sede", {{0, 60}, {5, 24}}},
    };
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

bool Riempi_campagne_demo(const InstallAreas &areas, const std::filesystem::path &company,
                          const std::filesystem::path &year, int anno, QString *error)
{
    Imposta_aree_demo(areas, company, year);
    // No window may ask anything here: a question is a failure.
    ui::ScriptedServices servizi;
    QString e;
    bool ok = false;
    try {
        ok = Campagne(anno, &e);
    } catch (const TableError &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    if (!ok && error)
        *error = QStringLiteral("Campagne dimostrative: ") + e;
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
