/*
 * Turns a developed bill of materials into stock movements. The causals of the request choose the
 * passes, righePasso gives each pass its rows, and the VAT totals are stored with them before the
 * locks are taken. Only then does the registration open, and Scrivi_movimento_generato receives a
 * header and lines for each pass that has rows. This order keeps the refusals for tables, VAT
 * codes and locks ahead of the first write. A write or closing that returns false is undone
 * through Annulla, and esito is cleared so that it reports no number.
 */
#include "lib/distinta/movimenti_fabbisogno.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/distinta/sviluppo_distinta.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <vector>

namespace vorn {

namespace {

enum class Passo_fabbisogno { Scarico, Carico, Trasferimento };

// One pass ready to be written. An unload fills only dep_esce, a load only dep_entra, a transfer
// both; 0 stands for no deposit.
struct Movimento_fabbisogno
{
    Passo_fabbisogno passo;
    int causale;
    int dep_esce, dep_entra;
    std::vector<int> righe; // indices into the development, in position order
    Somme_riepilogo_iva totali;
};

// The rows a pass takes, in position order.
std::vector<int> righePasso(const Sviluppo_distinta &s, Passo_fabbisogno p)
{
    std::vector<int> out;
    for (int i : Ordine_posizioni(s)) {
        const Riga_sviluppo &r = s.righe[size_t(i)];
        if (r.qta_totale <= 0)
            continue;
        // A composite below the product belongs to both sides: it is loaded as made and unloaded
        // as used. With product P made of composite B, itself made of C, the load takes P and B,
        // the unload and the transfer take B and C.
        const bool prende = p == Passo_fabbisogno::Carico ? (r.padre < 0 || r.composto) : r.padre >= 0;
        if (prende)
            out.push_back(i);
    }
    return out;
}

const char *tipoPasso(Passo_fabbisogno p)
{
    return p == Passo_fabbisogno::Scarico ? "S" : p == Passo_fabbisogno::Carico ? "C" : "M";
}

} // namespace

bool Genera_movimenti_fabbisogno(const Richiesta_movimenti_fabbisogno &r, Esito_movimenti_fabbisogno &esito)
{
    // Cleared first, so an early return cannot leave the numbers of an earlier call.
    esito = {};
    const Sviluppo_distinta &s = r.sviluppo;
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella movmag(QStringLiteral("MOVMAG")), movdet(QStringLiteral("MOVDET")), tab_mag(QStringLiteral("TAB_MAG")),
        articoli(QStringLiteral("ARTICOLI")), causamag(QStringLiteral("CAUSAMAG")),
        depositi(QStringLiteral("DEPOSITI")), tab_iva(QStringLiteral("TAB_IVA")), areedit(QStringLiteral("AREEDIT")),
        ditta(QStringLiteral("DITTA"));
    Tabella movpre(QStringLiteral("MOVPRE"));
    if (!Apri_archivi(false, {&movmag, &movdet, &tab_mag, &articoli, &causamag, &depositi, &tab_iva, &areedit, &ditta},
                      {}, catalogo, true)) {
        // The work ends only if TAB_MAG itself did not open; a failure on another table just
        // refuses the step.
        esito.fine_lavoro = !tab_mag.IsOpen();
        return false;
    }
    try {
        tab_mag.Refresh();
        tab_mag.GoTop();
        if (tab_mag.Eof()) {
            esito.errore = QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO");
            esito.fine_lavoro = true;
            Mostra_messaggio(esito.errore);
            return false;
        }
        const bool con_depositi = tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
        // Deposits off, or a number outside 1..32, give 0: a request for deposit 33 is written as
        // no deposit.
        auto deposito = [con_depositi](int d) { return con_depositi && d >= 1 && d <= 32 ? d : 0; };

        std::vector<Movimento_fabbisogno> movimenti;
        // A transfer causal wins over the other two, which are then ignored even when set.
        // Otherwise unload and load are independent, and the unload comes first and so is written
        // first.
        if (r.causale_trasferimento > 0) {
            movimenti.push_back({Passo_fabbisogno::Trasferimento,
                                 r.causale_trasferimento,
                                 deposito(r.deposito_uscita),
                                 deposito(r.deposito_entrata),
                                 righePasso(s, Passo_fabbisogno::Trasferimento),
                                 {}});
        } else {
            if (r.causale_scarico > 0)
                movimenti.push_back({Passo_fabbisogno::Scarico,
                                     r.causale_scarico,
                                     deposito(r.deposito_scarico),
                                     0,
                                     righePasso(s, Passo_fabbisogno::Scarico),
                                     {}});
            if (r.causale_carico > 0)
                movimenti.push_back({Passo_fabbisogno::Carico,
                                     r.causale_carico,
                                     0,
                                     deposito(r.deposito_carico),
                                     righePasso(s, Passo_fabbisogno::Carico),
                                     {}});
        }

        // The VAT summaries first: a seventh code refuses before any write;
        // a code missing from TAB_IVA is told and its lines stay out of the
        // totals.
        for (Movimento_fabbisogno &m : movimenti) {
            // A new summary for each movement, so the limit on VAT codes applies to each one
            // separately and not to unload and load together.
            Riepilogo_iva riepilogo;
            for (int i : m.righe) {
                const Riga_sviluppo &riga = s.righe[size_t(i)];
                // The one-line texts of the summary (its own messages).
                Parametri_ripartizione_iva p{.codice_riga = riga.aliquota,
                                             .importo_prima = riga.totale,
                                             .importo_dopo = riga.totale,
                                             .fornitore = true};
                Ripartizione_iva_riga(tab_iva, riepilogo, p);
                if (p.stato == IVA_TROPPI_CODICI) {
                    esito.errore = QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione IVA. "
                                                  "Impossibile confermare il documento");
                    return false;
                }
            }
            // Kept with the movement because the header needs the totals later, when the
            // registration is already open.
            m.totali = Somma_riepilogo_iva(riepilogo);
        }

        const Tabelle_movimento_generato tm{.movmag = movmag,
                                            .movdet = movdet,
                                            .causali = causamag,
                                            .articoli = articoli,
                                            .depositi = depositi,
                                            .tab_mag = tab_mag,
                                            .areedit = &areedit,
                                            .precedente = &movpre,
                                            .ditta = &ditta};
        // Rows without an article record (0) are left out. The same record can appear twice, for
        // instance a composite that is both unloaded and loaded.
        std::vector<uint32_t> record_articoli;
        for (const Movimento_fabbisogno &m : movimenti)
            for (int i : m.righe)
                if (const uint32_t a = s.righe[size_t(i)].record_articolo; a > 0)
                    record_articoli.push_back(a);
        Blocchi_documento blocchi;
        Blocchi_movimento_generato(blocchi, tm, record_articoli);
        if (con_depositi)
            blocchi.Tabella_intera(depositi);
        // Nothing has been written yet, so giving up here needs no undo.
        if (!blocchi.Prendi())
            return false;

        Registrazione reg;
        if (!reg.Inizia(QStringLiteral("Movimenti calcolo fabbisogni del ") + Data_testo(r.data),
                        Sessione_corrente().Area_1))
            return false;
        for (const Movimento_fabbisogno &m : movimenti) {
            // A pass without rows writes no movement. If no pass has rows, primo stays 0 and the
            // function returns false.
            if (m.righe.empty())
                continue;
            const bool carico = m.passo == Passo_fabbisogno::Carico;
            // tipo_movimento tells only the unload ("S") from the rest ("C"); a transfer is
            // therefore "C" here and is recognised by "M" in tipo. The grand total is taxable
            // amount plus VAT: 100.00 and 22.00 give 122.00.
            Testata_movimento_generato h{.data = r.data,
                                         .causale = m.causale,
                                         .deposito_entrata = m.dep_entra,
                                         .deposito_uscita = m.dep_esce,
                                         .tipo_movimento = m.passo == Passo_fabbisogno::Scarico ? QStringLiteral("S")
                                                                                                : QStringLiteral("C"),
                                         .tipo = QString::fromLatin1(tipoPasso(m.passo)),
                                         .commessa = r.commessa,
                                         .tmer = m.totali.merce,
                                         .tsco = m.totali.sconto,
                                         .tspe = m.totali.spese,
                                         .tnet = m.totali.netto,
                                         .timp = m.totali.imponibile,
                                         .tiva = m.totali.iva,
                                         .tgen = Arrotonda(2, m.totali.imponibile + m.totali.iva),
                                         .data_costo = carico};
            std::vector<Riga_movimento_generato> linee;
            linee.reserve(m.righe.size());
            for (int i : m.righe) {
                const Riga_sviluppo &riga = s.righe[size_t(i)];
                // The unit cost goes out as the price in all passes, but costo and ultimo_costo
                // are filled only on a load. Unload and transfer lines carry cost 0. Importo and
                // netto are the same row total.
                linee.push_back({.articolo = riga.codice,
                                 .descrizione = riga.descrizione,
                                 .um = riga.um,
                                 .iva = riga.aliquota,
                                 .gruppo = riga.gruppo,
                                 .classe = riga.classe,
                                 .quantita = riga.qta_totale,
                                 .prezzo = riga.costo,
                                 .importo = riga.totale,
                                 .netto = riga.totale,
                                 .costo = carico ? riga.costo : 0,
                                 .record_articolo = riga.record_articolo,
                                 .ultimo_costo = carico});
            }
            int64_t numero = 0;
            // A failure on the second movement also takes back the first, since both are in the
            // same registration.
            if (!Scrivi_movimento_generato(tm, h, linee, numero)) {
                reg.Annulla();
                esito = {};
                return false;
            }
            // With an unload numbered 120 and a load numbered 121, primo is 120 and ultimo 121; a
            // single movement gives the same number in both.
            if (esito.primo == 0)
                esito.primo = int(numero);
            esito.ultimo = int(numero);
        }
        if (!reg.Termina()) {
            reg.Annulla();
            esito = {};
            return false;
        }
        // The locks are released only after the registration has closed, so no other station can
        // take them while the step is half done.
        blocchi.Rilascia();
        return esito.primo > 0;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        // The exception may come after a first movement has set its number, so the outcome is
        // emptied here too.
        esito = {};
        return false;
    }
}

} // namespace vorn
