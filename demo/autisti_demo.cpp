#include "demo/autisti_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/vendite/distinte_autisti.h"
#include "masterdata/codici/u_gesaut.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <vector>

namespace vorn::demo {

namespace {

// The first documents of a kind in the demo year (order 1) with an amount,
// as the assignment looks them up; the customer orders also those carried
// over open from the year before.
std::vector<Documento_autista> primiDocumenti(const Archivi_documenti_autista &a, const QString &tipo, int anno,
                                              size_t quanti, size_t salta = 0)
{
    const bool ordini = tipo == u"O";
    std::vector<Documento_autista> d;
    Tabella *t = Tabella_documenti_autista(a, tipo);
    t->Refresh();
    t->SetOrder(1);
    for (t->GoTop(); !t->Eof() && d.size() < quanti; t->Skip(1)) {
        if (t->IsDeleted() || (!ordini && t->GetDate("DATA").year() != anno) || t->GetLong("MMCC") <= 0)
            continue;
        if (t == a.fatture && t->GetTrimString("TIPO_CAUSA").toUpper().contains(u'N'))
            continue;
        Documento_autista x;
        Documento_da_record(a, tipo, x);
        // A document of no amount (a return's replacement order) brings the
        // driver nothing to deliver against payment.
        if (x.totale <= 0)
            continue;
        if (salta > 0) {
            --salta;
            continue;
        }
        d.push_back(x);
    }
    return d;
}

bool Autisti(ui::ScriptedServices &servizi, int anno, QString *errore)
{
    if (!Inserisci(FM_GESAUT,
                   {{{"ED_NOME_AUTIS", "MARIO ROSSI"}, {"ED_TELEFONO", "333 1234567"}, {"ED_SIGLA_AUTI", "MR"}},
                    {{"ED_NOME_AUTIS", "LUCA BIANCHI"}, {"ED_TELEFONO", "347 7654321"}, {"ED_SIGLA_AUTI", "LB"}}},
                   servizi, errore))
        return false;
    const QDate giorno = QDate(anno, 1, 1).addDays(std::min(vorn::Oggi().dayOfYear(), 360) - 1);
    int prima = 0;
    QDate data_prima;
    size_t ordini = 0; // the open orders taken so far
    {
        Assegnazione_autisti s;
        if (!s.Apri()) {
            *errore = QStringLiteral("tabelle degli autisti non aperte");
            return false;
        }
        for (const auto &[autista, tipo, quanti] : {std::tuple{1u, "F", size_t(3)}, std::tuple{2u, "D", size_t(2)}}) {
            if (!s.Carica_autista(autista)) {
                *errore = QStringLiteral("autista non caricato");
                return false;
            }
            // The year's first days may have no invoice or transport
            // document yet: the driver takes the open orders.
            std::vector<Documento_autista> documenti =
                primiDocumenti(s.Archivi_ricerca(), QString::fromLatin1(tipo), anno, quanti);
            if (documenti.empty()) {
                documenti = primiDocumenti(s.Archivi_ricerca(), QStringLiteral("O"), anno, quanti, ordini);
                ordini += documenti.size();
            }
            if (documenti.empty())
                continue;
            std::vector<Riga_assegnazione> righe;
            for (const Documento_autista &d : documenti)
                righe.push_back({d, {}, 0, false});
            Esito_assegnazione e;
            if (!s.Salva(righe, true, giorno, e)) {
                *errore = QStringLiteral("assegnazione non salvata");
                return false;
            }
            if (prima == 0) {
                prima = e.distinta;
                data_prima = giorno;
            }
        }
    }
    if (prima == 0)
        return true;
    // The driver brought back the first invoice's amount.
    Distinta_autisti d;
    if (!d.Apri() || !d.Carica(prima, data_prima)) {
        *errore = QStringLiteral("distinta non caricata");
        return false;
    }
    std::vector<Riga_distinta> righe = d.Righe();
    righe.front().saldo = righe.front().doc.tgen;
    Dati_distinta dati = d.Dati();
    dati.note1 = QStringLiteral("Consegne zona nord");
    Esito_distinta e;
    if (!d.Salva(dati, righe, e)) {
        *errore = QStringLiteral("distinta non salvata");
        return false;
    }
    return true;
}

} // namespace

bool Riempi_autisti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &year, int anno, QString *error)
{
    return Riempi_anno_demo(
        areas, company, year, QStringLiteral("Autisti dimostrativi: "),
        [anno](ui::ScriptedServices &servizi, QString *e) { return Autisti(servizi, anno, e); }, error, true);
}

} // namespace vorn::demo
