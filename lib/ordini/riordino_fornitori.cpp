/*
 * Builds reorder lines for one supplier by walking ARTICOLI in physical order and filling the
 * order's line buffer. Proponi_riordino asks its questions, empties the buffer and starts
 * camminaRiordino, which takes a quantity from Quantita_riordino and lets scriviRigaRiordino price
 * and append the line. The order set on ARTICOLI is shared state: pricing needs index order 1 and
 * the walk order 0, so it is switched around each priced line. Totals and outcome flags gather in
 * one Esito_riordino, which still counts the lines written before an Esc or a table error.
 */
#include "lib/ordini/riordino_fornitori.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <cmath>

namespace vorn {

namespace {

const QString kTitoloRiordino = QStringLiteral(" Riordino ");

// Unit of a proposed line: upper case, "IM" none.
QString unitaRiordino(const QString &unita)
{
    const QString u = unita.trimmed().toUpper();
    return u == u"IM" ? QString() : u;
}

// Stays on the article; the buffer gets its line. The counted amount out.
double scriviRigaRiordino(Prezzi_ordine &prezzi, Tabella &articoli, Tabella &buffer, const Richiesta_riordino &r,
                          double qta)
{
    // The pricing seeks the article by its code: index order while it runs.
    Prezzo_riga p;
    articoli.SetOrder(1);
    prezzi.Acquisto({.mmcc = r.mmcc, .ssss = r.ssss, .costo_da_fornitore = r.costo_da_fornitore, .fornalt = r.fornalt},
                    p);
    // Back to physical order before returning: the Skip(1) in camminaRiordino would otherwise go
    // on by code from here and miss or repeat articles.
    articoli.SetOrder(0);
    const QString codice = articoli.GetTrimString("CODICE").toUpper();
    const QString um = unitaRiordino(articoli.GetString("UNITA_MISU"));
    buffer.AppendBlank();
    buffer.ReplaceString("TIPO", QStringLiteral("A"));
    buffer.ReplaceString("ARTICOLO", codice);
    buffer.ReplaceString("DESC", articoli.GetTrimString("DESC"));
    buffer.ReplaceString("UM", um);
    buffer.ReplaceString("IVA", articoli.GetTrimString("ALIQUOTA"));
    buffer.ReplaceDouble("QTAORD", qta);
    buffer.ReplaceDouble("PREZZO", p.prezzo);
    buffer.ReplaceDouble("SCONTO1", p.sconto1);
    buffer.ReplaceDouble("SCONTO2", p.sconto2);
    buffer.ReplaceDouble("SCONTOLIST", p.scontolist);
    buffer.ReplaceDouble("RECART", double(articoli.RecNo()));
    buffer.ReplaceDouble("RECGRU", 0);
    buffer.ReplaceDouble("PUNTA", 0);
    buffer.ReplaceDouble("ELIMINATO", 0);
    // The amount from what the record holds (its widths).
    Parametri_importo_riga ir{.modo = 1,
                              .articolo = codice,
                              .quantita = buffer.GetDouble("QTAORD"),
                              .prezzo = buffer.GetDouble("PREZZO"),
                              .sconto1 = buffer.GetDouble("SCONTO1"),
                              .sconto2 = buffer.GetDouble("SCONTO2"),
                              .sconto3 = buffer.GetDouble("SCONTOLIST")};
    const QString speciale = Codice_riga_speciale(codice);
    double importo = 0, contato = 0;
    // The unit is tested before the code: an "SM" or "OM" line stores its amount but returns 0, so
    // it stays out of totale_merce even with an ordinary code.
    if (um == u"SM" || um == u"OM") {
        importo = Importo_riga(ir);
    } else if (speciale == u".1" || speciale == u".3" || speciale == u".5") {
        // For these codes the price is itself the amount, whatever the quantity, and it is not
        // counted either.
        importo = ir.prezzo;
    } else {
        importo = Importo_riga(ir);
        contato = importo;
    }
    buffer.ReplaceDouble("IMPORTO", importo);
    buffer.Commit();
    return contato;
}

// The walk itself, the buffer already emptied.
void camminaRiordino(Prezzi_ordine &prezzi, Tabella &articoli, Tabella &buffer, const Richiesta_riordino &r,
                     Esito_riordino &e)
{
    articoli.SetOrder(0);
    articoli.GoTop();
    for (; !articoli.Eof(); articoli.Skip(1)) {
        if (r.esc && r.esc() &&
            Chiedi_conferma(QStringLiteral("Si vuole abbandonare il riordino ?"), QStringLiteral(" Riordino articoli "),
                            292) == Si) {
            e.abbandonato = true;
            break;
        }
        if (articoli.GetInteger("MMCC_FORAB") != r.mmcc || articoli.GetInteger("SSSS_FORAB") != r.ssss)
            continue;
        const double qta = Quantita_riordino(articoli.GetDouble("GIACENZA"), articoli.GetDouble("ORDINATO"),
                                             articoli.GetDouble("IMPEGNATO"), articoli.GetDouble("SCORTA_MIN"),
                                             articoli.GetDouble("LOTTO_ECON"), r.quantita_intere);
        if (qta <= 0)
            continue;
        const double contato = scriviRigaRiordino(prezzi, articoli, buffer, r, qta);
        e.totale_merce = Arrotonda(2, e.totale_merce + contato);
        // The buffer still stands on the line just appended, so the total takes the quantity as
        // the field stored it, not the computed qta.
        e.totale_quantita = Arrotonda(2, e.totale_quantita + buffer.GetDouble("QTAORD"));
        ++e.righe;
    }
}

} // namespace

// With stock 5, ordered 2 and committed 4 the availability is 3. A minimum of 10 and a lot of 50
// give 47; without a lot the result is 7; a minimum of 3 gives 0, since equality is not below the
// minimum.
double Quantita_riordino(double giacenza, double ordinato, double impegnato, double scorta_minima, double lotto,
                         bool quantita_intere)
{
    // Stored quantities have 3 decimals: sums are taken there, so that
    // 0.1 + 0.2 is not found below 0.3.
    const double disponibile = Arrotonda(3, giacenza + ordinato - impegnato);
    const double minima = Arrotonda(3, scorta_minima), economico = Arrotonda(3, lotto);
    if (!(disponibile < minima))
        return 0;
    // Stays 0 when neither a lot nor a minimum is set, even if the availability is negative. With
    // availability -4, minimum 0 and lot 10 the proposal is 14.
    double qta = 0;
    if (economico > 0)
        qta = Arrotonda(3, economico - disponibile);
    else if (minima > 0)
        qta = Arrotonda(3, minima - disponibile);
    // A lot smaller than the availability ends here: availability 3, minimum 10 and lot 2 give -1,
    // so nothing is proposed.
    if (qta <= 0)
        return 0;
    return quantita_intere ? std::ceil(qta) : qta;
}

Esito_riordino Proponi_riordino(Prezzi_ordine &prezzi, Tabella &articoli, Tabella &buffer,
                                const Richiesta_riordino &richiesta)
{
    Esito_riordino e;
    if (!buffer.IsOpen() || !articoli.IsOpen())
        return e;
    if (Chiedi_conferma(QStringLiteral("Riordino articoli. Confermi ?"), kTitoloRiordino, 292) != Si)
        return e;
    if (buffer.RecCount() > 0 &&
        Chiedi_conferma(
            QStringLiteral(
                "ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo dell'ordine. Confermi ?"),
            kTitoloRiordino, 292) != Si)
        return e;
    e.eseguito = true;
    bool in_cammino = true;
    // Reports the end of the walk once: the flag lets the error path call it before its message
    // and the common path call it again without a second cammino(false).
    auto fine_cammino = [&] {
        if (in_cammino && richiesta.cammino)
            richiesta.cammino(false);
        in_cammino = false;
    };
    if (richiesta.cammino)
        richiesta.cammino(true);
    const bool veloce = buffer.Modo_veloce();
    buffer.Imposta_modo_veloce(true);
    try {
        buffer.Zap();
        camminaRiordino(prezzi, articoli, buffer, richiesta, e);
    } catch (const TableError &err) {
        e.errore = true;
        fine_cammino();
        Mostra_errore_tabella(err);
    }
    fine_cammino();
    buffer.Imposta_modo_veloce(veloce);
    // Runs after a failed or abandoned walk too, in its own try, because the caller expects
    // ARTICOLI in order 1 and the failure may lie in that very table.
    try {
        articoli.SetOrder(1);
        articoli.GoTop();
    } catch (const TableError &err) {
        e.errore = true;
        Mostra_errore_tabella(err);
    }
    if (e.errore)
        return e; // the engine's message only: no proposal to report
    // An abandoned walk that wrote at least one line also ends with the success message; callers
    // tell it apart by abbandonato.
    Mostra_messaggio(e.righe > 0 ? QStringLiteral("Riordino effettuato")
                                 : QStringLiteral("ATTENZIONE ! Nessun articolo da riordinare elaborato"));
    return e;
}

} // namespace vorn
