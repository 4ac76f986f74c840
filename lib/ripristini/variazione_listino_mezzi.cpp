/*
 * Computes new net, VAT-inclusive and cost values for the given records from one source field,
 * then writes them. The first pass only reads and fills a list in memory; the second hands that
 * list to Scrivi_registrato, whose callback journals and replaces one record at a time. The two
 * passes share one progress count and one Esc state. The tables must already be open and held by
 * the caller.
 */
#include "lib/ripristini/variazione_listino_mezzi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"

namespace vorn {

const char *Campo_origine_mezzo(int origine)
{
    static const char *const campi[] = {"PREZZO", "PREZZOLOR", "COSTO", "COSTOMEDIO", "COSTO_OLD", "COSTO_ORD"};
    return origine >= 0 && origine < 6 ? campi[origine] : "";
}

namespace {

// Holds the final values of all three written fields. Each starts from the stored figure, so a
// field the variation doesn't touch is written back as it was.
struct Nuovo_mezzo
{
    uint32_t record;
    double prezzo, prezzolor, costo;
};

} // namespace

Esito_variazione_mezzi Varia_listino_mezzi(Tabella &mezzi, Tabella &tab_iva, const std::vector<uint32_t> &record,
                                           const Richiesta_variazione_mezzi &r, Avanzamento *avanzamento)
{
    Esito_variazione_mezzi esito;
    const char *origine = Campo_origine_mezzo(r.origine);
    if (!*origine)
        return esito;
    Operazione_lunga op(avanzamento, r.titolo, false);
    op.domanda(r.domanda);
    op.mostra(r.stato);
    // Computed first, from the records as they are under the lock; Esc
    // stops there, the models computed so far are written still.
    std::vector<Nuovo_mezzo> nuovi;
    const int totale = int(record.size());
    int n = 0;
    bool fermato = false;
    for (uint32_t rec : record) {
        if (op.abbandonato()) {
            fermato = true;
            break;
        }
        op.progresso(++n, 2 * totale);
        if (rec == 0 || rec > mezzi.RecCount())
            continue;
        mezzi.Go(rec);
        if (mezzi.Eof() || mezzi.IsDeleted())
            continue;
        // Read before anything is written, so a source that is also the target, or a record listed
        // twice, is still varied once from its stored value.
        const double s = mezzi.GetDouble(origine);
        Nuovo_mezzo m{rec, mezzi.GetDouble("PREZZO"), mezzi.GetDouble("PREZZOLOR"), mezzi.GetDouble("COSTO")};
        const double v = Varia_prezzo(r.variazione, s).nuovo;
        if (r.bersaglio == Listino_mezzo::Costo_ultimo) {
            m.costo = v;
        } else {
            const QString codice_iva = mezzi.GetTrimString("ALIQUOTA");
            const double aliquota = Aliquota_iva(tab_iva, codice_iva);
            // Only a negative rate means none was found. A rate of 0 is valid and makes the two
            // prices equal.
            if (aliquota < 0) {
                esito.senza_aliquota << mezzi.GetTrimString("CODICE") + QStringLiteral(" (") + codice_iva +
                                            QLatin1Char(')');
                continue;
            }
            if (r.bersaglio == Listino_mezzo::Normale) {
                m.prezzo = v;
                // With v = 100 and a rate of 22, PREZZO is 100 and PREZZOLOR 100 + 22 = 122.
                m.prezzolor = Arrotonda(2, v + Calcola_percentuale(2, v, aliquota));
            } else {
                m.prezzolor = v;
                m.prezzo = Scorporo_iva(2, v, aliquota, 0);
            }
        }
        nuovi.push_back(m);
    }
    // Set before the empty return, so an Esc that came before any model was computed is still
    // reported.
    esito.abbandonato = fermato;
    if (nuovi.empty())
        return esito;
    const Esito_scrittura w = Scrivi_registrato(
        r.titolo, int(nuovi.size()), op,
        [&](Registrazione &reg, int i) {
            op.progresso(++n, 2 * totale);
            const Nuovo_mezzo &m = nuovi[size_t(i)];
            mezzi.Go(m.record);
            // Must precede the replacements: the journal needs the record's old contents.
            reg.Prima_di_modificare(mezzi);
            mezzi.ReplaceDouble("PREZZO", m.prezzo);
            mezzi.ReplaceDouble("PREZZOLOR", m.prezzolor);
            mezzi.ReplaceDouble("COSTO", m.costo);
            mezzi.Commit();
            ++esito.variati;
        },
        true);
    esito.abbandonato = fermato || w.abbandonato;
    if (w.errore) {
        // The callback has already raised variati, so the result is reset to count nothing as
        // changed; the models without a rate are still named.
        const QStringList senza = esito.senza_aliquota;
        esito = {};
        esito.errore = true;
        esito.testo_errore = w.testo_errore;
        esito.senza_aliquota = senza;
    }
    return esito;
}

} // namespace vorn
