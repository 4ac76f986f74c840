/*
 * Checks rows of price-list percentage changes and applies them to the chosen articles.
 * Controlla_righe_sconti judges the rows alone, while Varia_sconti_listini reads each article's
 * percentages into an array, runs the rows over it through Percentuale_variata and collects the
 * results as Scrittura_listini entries. No record is written until that pass has ended; then
 * Scrivi_registrato calls back once for an entry to be written. The row check is not repeated
 * here, so callers run it first.
 */
#include "lib/ripristini/variazione_sconti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"
#include "lib/ripristini/variazione_listini.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorn {

QString Campo_percentuale(Percentuale_listino tipo, int n)
{
    return (tipo == Percentuale_listino::Sconto ? QStringLiteral("SCONTOL_") : QStringLiteral("PROV_")) +
           QString::number(n);
}

// Returns at the first refusal, with the row's index and the control to focus; an empty messaggio
// means the rows are accepted. The order of the tests matters: each later one relies on the
// combinations already refused above it.
Controllo_sconti Controlla_righe_sconti(const std::vector<Riga_sconto_listino> &righe, const QStringList &testi)
{
    bool una = false;
    for (size_t i = 0; i < righe.size(); ++i) {
        const Riga_sconto_listino &r = righe[i];
        // A row without a target is skipped whole, so values left in its other fields are not
        // checked.
        if (r.bersaglio <= 0)
            continue;
        una = true;
        const QString testa =
            QStringLiteral("ATTENZIONE ! Per il Listino N° ") + testi.value(int(i)) + QStringLiteral("\n\n");
        const int k = int(i);
        if (r.nuovo == 0 && r.valore == 0 && r.variazione == 0 && r.origine <= 0)
            return {testa + QStringLiteral("Selezionare almeno un valore."), k, 1};
        if (r.nuovo != 0 && (r.origine > 0 || r.valore != 0 || r.variazione != 0))
            return {testa + QStringLiteral("Impossibile selezionare contemporaneamente la nuova % da impostare e\nil "
                                           "listino prelevato, il valore variazione o la % di variazione."),
                    k, 1};
        // Reached with points or a variation typed but no source list: there is no percentage to
        // apply them to.
        if (r.nuovo == 0 && r.origine <= 0)
            return {testa + QStringLiteral("Selezionare da quale Listino prelevare il valore da impostare."), k, 2};
        if (r.valore != 0 && r.variazione != 0)
            return {testa + QStringLiteral("Impossibile selezionare il valore variazione e\nla % di variazione "
                                           "contemporaneamente."),
                    k, 3};
        // The fields hold at most 99.99.
        if (r.nuovo > 99.99 || r.nuovo < 0)
            return {testa + QStringLiteral("La nuova % da impostare deve essere compresa tra 0 e 99,99."), k, 1};
    }
    if (!una)
        return {QStringLiteral("ATTENZIONE ! Selezionare almeno uno Listino da variare."), 0, 0};
    return {};
}

// A new percentage wins over the source. Otherwise the source's percentage is taken, changed by
// points or by a variation but not both, and the final rounding of the row applies in either case.
double Percentuale_variata(const Riga_sconto_listino &r, double origine)
{
    double v = 0;
    if (r.nuovo != 0) {
        v = Arrotonda(2, r.nuovo);
    } else {
        v = origine;
        if (r.valore != 0 || r.variazione != 0) {
            if (r.valore != 0)
                v = Arrotonda(2, v + r.valore);
            else
                v = Applica_percentuali(r.variazione < 0 ? QStringLiteral("-") : QStringLiteral("+"), 2, v,
                                        std::fabs(r.variazione), 0, 0);
            // Points may carry the result out of range: 98 plus 5 gives 103 and is kept at 99.99,
            // 3 minus 5 gives -2 and is kept at 0.
            v = std::clamp(v, 0.0, 99.99);
        }
    }
    return Arrotonda_prezzo(r.decimali, r.arrotonda, v);
}

Esito_sconti Varia_sconti_listini(Tabella &articoli, Tabella &listini, const std::vector<uint32_t> &record,
                                  const std::vector<Riga_sconto_listino> &righe, Percentuale_listino tipo,
                                  Operazione_lunga &op)
{
    Esito_sconti esito;
    // Indexed by list number, so slot 0 stays empty and 31 slots hold lists 1 to 30.
    std::array<std::string, 31> campi;
    for (int n = 1; n <= 30; ++n)
        campi[size_t(n)] = Campo_percentuale(tipo, n).toStdString();
    // Computed first, from the records as they are under the locks; Esc
    // stops there, the articles computed so far are written still.
    std::vector<Scrittura_listini> scritture;
    bool fermato = false;
    articoli.Refresh();
    listini.Refresh();
    const int totale = int(record.size());
    int n = 0;
    for (uint32_t rec : record) {
        // The bar covers two passes, computing and writing, hence twice the count; n goes on from
        // here in the write callback.
        op.progresso(++n, 2 * totale);
        if (op.abbandonato()) {
            fermato = true;
            break;
        }
        if (rec == 0 || rec > articoli.RecCount())
            continue;
        articoli.Go(rec);
        if (articoli.Eof() || articoli.IsDeleted())
            continue;
        Scrittura_listini s;
        s.articolo = rec;
        s.codice = articoli.GetTrimString("CODICE").toUpper();
        const bool riga_listini = Trova_listino_articolo(listini, s.codice);
        // Record 0 tells the writing step that the article has no LISTINI row yet; its lists 8 to
        // 30 are then read as 0.
        s.listino = riga_listini ? listini.RecNo() : 0;
        std::array<double, 31> valori{};
        for (int k = 1; k <= 30; ++k)
            valori[size_t(k)] = k <= 7 ? articoli.GetDouble(campi[size_t(k)])
                                       : (riga_listini ? listini.GetDouble(campi[size_t(k)]) : 0);
        std::array<bool, 31> scritto{};
        for (const Riga_sconto_listino &r : righe) {
            if (r.bersaglio <= 0 || r.bersaglio > 30)
                continue;
            const double origine = r.origine >= 1 && r.origine <= 30 ? valori[size_t(r.origine)] : 0;
            // The result goes back into valori, so rows chain: with list 1 at 10, a row setting
            // list 2 to list 1 plus 5 gives 15, and a following row taking list 2 starts from 15.
            valori[size_t(r.bersaglio)] = Percentuale_variata(r, origine);
            scritto[size_t(r.bersaglio)] = true;
        }
        // Runs after all the rows, so a list targeted twice is written once, with its last value.
        for (int k = 1; k <= 30; ++k)
            if (scritto[size_t(k)])
                (k <= 7 ? s.in_articoli : s.in_listini).emplace_back(campi[size_t(k)], valori[size_t(k)]);
        if (!s.in_articoli.empty() || !s.in_listini.empty())
            scritture.push_back(std::move(s));
    }
    const Esito_scrittura w = Scrivi_registrato(
        QStringLiteral("Variazione % listini"), int(scritture.size()), op,
        [&](Registrazione &reg, int i) {
            op.progresso(++n, 2 * totale);
            Scrivi_listini_articolo(reg, articoli, listini, scritture[size_t(i)]);
            ++esito.variati;
        },
        true);
    esito = Esito_dopo_scrittura(w, esito);
    // A stop during the computing pass is reported as an abandon too, unless the writing ended in
    // an error, which takes precedence.
    esito.abbandonato = esito.abbandonato || (fermato && !esito.errore);
    return esito;
}

} // namespace vorn
