/*
 * Writes, reverses and numbers stock movements generated from documents.
 * Genera_movimento_automatico turns a document's header and work rows into a header structure and
 * a list of lines, and Scrivi_movimento_generato stores them: number and counter first, then each
 * line with its postings, then the movement header, and last the states of the customer orders
 * touched. Storna_movimento_generato finds a movement by number and date, takes its article
 * postings back and deletes its records. Writing and reversing both need a current Registrazione
 * and return false without one. The tables are shared cursors, so the code positions them again
 * before it relies on their current record.
 */
#include "lib/documenti/movimenti_automatici.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/costi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"

#include <QDate>

#include <algorithm>

namespace vorn {

namespace {

// Header of a customer order by number and date, 0 when missing.
uint32_t trovaOrdineCliente(Tabella &ordcli, int numero, const QDate &data)
{
    ordcli.Refresh();
    ordcli.SetOrder(1);
    // The key is the number padded to 6 places followed by the date.
    if (!ordcli.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data)))
        return 0;
    // Number and date are compared again on the record found, so the result is 0 unless both
    // agree.
    return ordcli.GetInteger("NUMERO") == numero && ordcli.GetDate("DATA") == data ? ordcli.RecNo() : 0;
}

// The first live record of t (order 1 on STR(N_REGISTRA,6)+...) with the
// number, 0 when none.
uint32_t numeroPresente(Tabella &t, int64_t n)
{
    t.Refresh();
    t.SetOrder(1);
    // The key holds only the number, the first part of the index, so the soft seek lands on the
    // first record with this number or on a later one; the loop condition rejects the latter.
    t.SetSoftSeek(true);
    t.Seek(Numero_con_spazi(n, 6));
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetLong("N_REGISTRA") == n; t.Skip(1))
        if (!t.IsDeleted())
            return t.RecNo();
    return 0;
}

int depositoMovimento(int d)
{
    // Outside 1 to 32 there is no deposit: 32 stays 32, while 33 and -1 become 0.
    return d >= 1 && d <= 32 ? d : 0;
}

} // namespace

// Covers what a generated movement appends to or rewrites: both movement tables whole, the counter
// in record 1 of tab_mag, and only the given article records.
void Blocchi_movimento_generato(Blocchi_documento &blocchi, const Tabelle_movimento_generato &t,
                                const std::vector<uint32_t> &articoli)
{
    blocchi.Tabella_intera(t.movmag);
    blocchi.Tabella_intera(t.movdet);
    blocchi.Record(t.tab_mag, 1);
    for (const uint32_t a : articoli)
        blocchi.Record(t.articoli, a);
}

// Tries the numbers upwards from da, or from 1 when da is lower, and returns the first without a
// live header. 1000000 means that none is free up to 999999, so callers must test for it. A number
// whose headers are all deleted counts as free.
int64_t Numero_movimento_libero(Tabella &movmag, int64_t da)
{
    for (int64_t n = std::max<int64_t>(da, 1); n < 1000000; ++n)
        if (!numeroPresente(movmag, n))
            return n;
    return 1000000;
}

uint32_t Testata_movimento_vivo(Tabella &movmag, int64_t numero, const QDate &data)
{
    movmag.Refresh();
    movmag.SetOrder(1);
    movmag.SetSoftSeek(true);
    movmag.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data));
    movmag.SetSoftSeek(false);
    // Deleted headers may share number and date with a live one, so the walk goes past them
    // instead of stopping at the first hit.
    for (; !movmag.Eof() && movmag.GetLong("N_REGISTRA") == numero && movmag.GetDate("DATA_REG") == data;
         movmag.Skip(1))
        if (!movmag.IsDeleted())
            return movmag.RecNo();
    return 0;
}

// Returns true only when lines, postings, header and order states are all written. numero receives
// the number used; on failure it is left alone, except that Primo_libero sets it to 1000000 when
// the numbers run out.
bool Scrivi_movimento_generato(const Tabelle_movimento_generato &t, const Testata_movimento_generato &h,
                               const std::vector<Riga_movimento_generato> &righe, int64_t &numero)
{
    Registrazione *reg = Registrazione_corrente();
    Q_ASSERT(reg);
    if (!reg)
        return false;
    Tabella &movmag = t.movmag, &movdet = t.movdet, &causali = t.causali, &tab_mag = t.tab_mag;
    // The counter is read afresh, so that the next number follows the last one stored: 41 gives
    // 42.
    tab_mag.Refresh();
    tab_mag.Go(1);
    int64_t n = int64_t(tab_mag.GetLong("N_REGISTRA")) + 1;
    const bool depositi_attivi = tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";
    // With 42 and 43 already live, a start at 42 yields 44. A counter below zero is no obstacle
    // here, because the search starts at 1 at the lowest; the other numberings refuse it.
    if (h.numerazione == Numero_movimento::Primo_libero) {
        n = Numero_movimento_libero(movmag, n);
        if (n >= 1000000) {
            numero = n;
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite di 999999 per il N° Registrazione.\n\n"
                                            "Impossibile inserire nuove Registrazioni. FINE LAVORO"));
            return false;
        }
    } else if (n <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Numero Movimento assegnato in automatico è inferiore o "
                                        "uguale a zero.\n\nImpossibile generare il Movimento."));
        return false;
    } else if (n >= 1000000) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei Movimenti.\n\nImpossibile "
                                        "generare il Movimento."));
        return false;
    } else if (h.numerazione == Numero_movimento::Rifiuta_presente) {
        // The message names the date of the movement that holds the number, so the cursor must
        // move to that record first.
        if (const uint32_t presente = numeroPresente(movmag, n)) {
            movmag.Go(presente);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl N° Movimento assegnato in automatico è già presente in "
                                            "archivio.\nControllare il Movimento n° ") +
                             QString::number(n) + QStringLiteral(" del ") + movmag.GetDateString("DATA_REG") +
                             QStringLiteral("\n\nImpossibile generare il Movimento."));
            return false;
        }
    }
    // Up to this point a false return has written nothing. From here on it can follow writes
    // already made in the current registration, and nothing in this function takes them back.
    if (!Scrivi_contatore(tab_mag, 1, "N_REGISTRA", double(n)))
        return false;

    QString cli_for, tipo_causale;
    // causale is a record number in causali. Outside the table cli_for stays empty, so the
    // movement is not treated as a customer's.
    if (h.causale >= 1 && uint32_t(h.causale) <= causali.RecCount()) {
        causali.Go(uint32_t(h.causale));
        cli_for = causali.GetTrimString("CLI_FOR").toUpper();
        tipo_causale = causali.GetTrimString("TIPO").toUpper();
    }
    const bool cliente = cli_for == u"C";
    const int dep_entra = depositoMovimento(h.deposito_entrata), dep_esce = depositoMovimento(h.deposito_uscita);

    // Record numbers of the orders to re-evaluate, each held once however many lines refer to it.
    std::vector<uint32_t> ordini;
    for (const Riga_movimento_generato &r : righe) {
        reg->Accoda(movdet);
        movdet.ReplaceDouble("N_REGISTRA", double(n));
        movdet.ReplaceDate("DATA_REG", h.data);
        movdet.ReplaceDouble("CAUSALE", h.causale);
        movdet.ReplaceString("ARTICOLO", r.articolo);
        movdet.ReplaceString("DESC", r.descrizione);
        movdet.ReplaceString("UM", r.um);
        movdet.ReplaceString("IVA", r.iva);
        movdet.ReplaceString("NLOTTO", r.lotto);
        if (!r.telaio.isEmpty())
            movdet.ReplaceString("TELAIO", r.telaio);
        if (!r.gruppo.isEmpty())
            movdet.ReplaceString("GRUPPO", r.gruppo);
        if (!r.classe.isEmpty())
            movdet.ReplaceString("CLASSE", r.classe);
        movdet.ReplaceDouble("QTA", r.quantita);
        movdet.ReplaceDouble("PREZZO", r.prezzo);
        movdet.ReplaceDouble("IMPORTO", r.importo);
        movdet.ReplaceDouble("SCONTO1", r.sconto1);
        movdet.ReplaceDouble("SCONTO2", r.sconto2);
        movdet.ReplaceDouble("SCONTOLIST", r.sconto_listino);
        movdet.ReplaceString("TIPO", r.tipo);
        movdet.ReplaceString("TIPOMOV", h.tipo_movimento);
        movdet.ReplaceDouble("IMPORTONET", r.netto);
        if (r.costo != 0)
            movdet.ReplaceDouble("COSTONET", r.costo);
        // A zero cost is not written, but data_costo still has the date recorded without it.
        if (r.costo != 0 || h.data_costo)
            movdet.ReplaceDate("DATACOS", h.data);
        if (cliente || h.conto_sempre) {
            // The two parts of the account come from the same source: once the line has its own
            // MMCC, its SSSS is used as well, even if that is 0.
            movdet.ReplaceDouble("MMCC", r.mmcc > 0 ? r.mmcc : h.mmcc);
            movdet.ReplaceDouble("SSSS", r.mmcc > 0 ? r.ssss : h.ssss);
        }
        // A line counts as tied to an order only with a complete reference, a quantity other than
        // 0 and both order tables supplied. The later uses of *t.ordcli and *t.ordmovc depend on
        // this test.
        const bool legata = cliente && r.ordine > 0 && r.data_ordine.isValid() && r.record_riga_ordine > 0 &&
                            r.quantita != 0 && t.ordcli && t.ordmovc;
        if (legata) {
            movdet.ReplaceDouble("ORDINE", r.ordine);
            movdet.ReplaceDate("DATAORD", r.data_ordine);
            movdet.ReplaceDouble("DETTAGLIO", r.dettaglio);
            // An order header that is not found is no error: the line keeps its reference and only
            // the state update is left out.
            if (const uint32_t o = trovaOrdineCliente(*t.ordcli, r.ordine, r.data_ordine);
                o && std::find(ordini.begin(), ordini.end(), o) == ordini.end())
                ordini.push_back(o);
        }
        movdet.Commit();
        Rileggi_dopo_commit(movdet);

        const QString tipo_riga = r.tipo.toUpper();
        // Type M is posted only if the caller supplies a mezzi table; otherwise the line is stored
        // without touching any progressives.
        const bool mezzo = tipo_riga == u"M" && t.mezzi;
        if ((tipo_riga == u"A" || mezzo) && r.record_articolo > 0 && h.causale > 0) {
            Tabella &voci = mezzo ? *t.mezzi : t.articoli;
            Riga_magazzino riga;
            riga.quantita = r.quantita;
            riga.valore = r.netto;
            riga.record_articolo = r.record_articolo;
            riga.data = h.data;
            riga.depositi = depositi_attivi;
            riga.deposito_entrata = dep_entra;
            riga.deposito_uscita = dep_esce;
            riga.impegni = r.ordine > 0;
            riga.tabella_depositi = &t.depositi;
            if (mezzo) {
                riga.record_telaio = r.record_telaio;
                riga.tabella_telai = t.telai;
                riga.costo_riga = r.costo;
            }
            // The posting receives causali without a record number and works on its current
            // record, hence the Go before each such call.
            causali.Go(uint32_t(h.causale));
            if (!Aggiorna_progressivi(true, causali, voci, riga))
                return false;
            if (r.ultimo_costo) {
                const uint32_t linea = movdet.RecNo();
                // The last cost is worked out from the stored line, so movdet must stand on it
                // after the posting.
                movdet.Go(linea);
                causali.Go(uint32_t(h.causale));
                if (!Aggiorna_ultimo_costo(movdet, causali, voci,
                                           {.record_articolo = r.record_articolo,
                                            .tipo = mezzo ? QStringLiteral("M") : QStringLiteral("A"),
                                            .areedit = t.areedit,
                                            .precedente = t.precedente,
                                            .ditta = t.ditta}))
                    return false;
            }
        }
        // With consegna false the order line's QTACONS stays as it is, yet the order is still in
        // ordini and its state is recomputed.
        if (legata && r.consegna) {
            Riga_progressivi p;
            if (!p.Apri(*t.ordmovc, r.record_riga_ordine))
                return false;
            p.Somma("QTACONS", r.quantita, 3);
            p.Chiudi();
        }
    }

    // The header follows the lines, so a posting that fails in the loop returns before any header
    // exists.
    reg->Accoda(movmag);
    movmag.ReplaceDouble("N_REGISTRA", double(n));
    movmag.ReplaceDate("DATA_REG", h.data);
    movmag.ReplaceDouble("CAUSALE", h.causale);
    // Values given by the caller win; the causale supplies TIPO and SCELTACF only where they are
    // empty.
    movmag.ReplaceString("TIPO", h.tipo.isEmpty() ? tipo_causale : h.tipo);
    movmag.ReplaceString("SCELTACF", h.scelta_cf.isEmpty() ? cli_for : h.scelta_cf);
    if (h.n_documento > 0) {
        movmag.ReplaceDouble("N_DOCUMENT", h.n_documento);
        movmag.ReplaceDate("DATA_DOC", h.data_documento);
    }
    // The same test as for the lines, so header and lines agree on whether an account is recorded.
    if (cliente || h.conto_sempre) {
        movmag.ReplaceDouble("MMCC", h.mmcc);
        movmag.ReplaceDouble("SSSS", h.ssss);
    }
    if (h.pagamento > 0)
        movmag.ReplaceDouble("PAGAMENTO", h.pagamento);
    if (depositi_attivi) {
        movmag.ReplaceDouble("DEP_ESCE", dep_esce);
        movmag.ReplaceDouble("DEP_ENTRA", dep_entra);
    }
    if (h.commessa > 0)
        movmag.ReplaceLong("COMMESSA", h.commessa);
    movmag.ReplaceDouble("LISTINO", h.listino);
    movmag.ReplaceDouble("SCONTO1", h.sconto1);
    movmag.ReplaceDouble("SCONTO2", h.sconto2);
    movmag.ReplaceDouble("SCONTOPAG", h.sconto_pagamento);
    movmag.ReplaceDouble("TMER", h.tmer);
    movmag.ReplaceDouble("TSCO", h.tsco);
    movmag.ReplaceDouble("TSPE", h.tspe);
    movmag.ReplaceDouble("TNET", h.tnet);
    movmag.ReplaceDouble("TIMP", h.timp);
    movmag.ReplaceDouble("TIVA", h.tiva);
    movmag.ReplaceDouble("TGEN", h.tgen);
    movmag.Commit();
    Rileggi_dopo_commit(movmag);

    // State of the orders the lines came from.
    for (const uint32_t rec : ordini) {
        Tabella &ordcli = *t.ordcli;
        ordcli.Go(rec);
        if (ordcli.Eof())
            continue;
        // This runs after all lines because it sums the QTACONS they have just changed. The true
        // makes an over-delivered order count as "E".
        const QString stato =
            Stato_ordine_cliente(*t.ordmovc, ordcli.GetInteger("NUMERO"), ordcli.GetDate("DATA"), true);
        // An unchanged state skips the whole record, DATAULT included.
        if (stato == ordcli.GetTrimString("STATO").toUpper())
            continue;
        // The state is derived (an undo recomputes it), the last date a
        // last value (an undo puts it back only where still this one).
        Riga_progressivi r;
        if (!r.Apri(ordcli, rec))
            return false;
        r.Scrivi_stato_ordine(stato, *t.ordmovc);
        // The date only moves forward: with 10 March stored, a movement of 5 March leaves it and
        // one of 12 March replaces it. An empty date takes any valid one.
        if (h.data.isValid() && (!ordcli.GetDate("DATAULT").isValid() || h.data > ordcli.GetDate("DATAULT")))
            r.Scrivi_data("DATAULT", h.data);
        r.Chiudi();
    }
    numero = n;
    return true;
}

// Reverses and deletes the live lines of a movement, then its header, and returns true also when
// nothing was found. righe_stornate counts the lines deleted so far, so after a failure it tells
// how far the work got. QTACONS and the order states are not written here.
bool Storna_movimento_generato(const Tabelle_movimento_generato &t, int64_t numero, const QDate &data,
                               int *righe_stornate, bool ripristina_costo)
{
    if (righe_stornate)
        *righe_stornate = 0;
    Registrazione *reg = Registrazione_corrente();
    Q_ASSERT(reg);
    if (!reg)
        return false;
    Tabella &movmag = t.movmag, &movdet = t.movdet, &causali = t.causali;
    const uint32_t testata = Testata_movimento_vivo(movmag, numero, data);
    int causale = 0, dep_entra = 0, dep_esce = 0;
    // Without a live header the causale stays 0: the lines found are still deleted, but no posting
    // is reversed.
    if (testata) {
        movmag.Go(testata);
        causale = movmag.GetInteger("CAUSALE");
        dep_entra = depositoMovimento(movmag.GetInteger("DEP_ENTRA"));
        dep_esce = depositoMovimento(movmag.GetInteger("DEP_ESCE"));
    }
    const bool causale_valida = causale >= 1 && uint32_t(causale) <= causali.RecCount();
    t.tab_mag.Go(1);
    const bool depositi_attivi = t.tab_mag.GetTrimString("DEPOSITI").toUpper() == u"S";

    // The live lines first: the walk must not run over records it deletes.
    std::vector<uint32_t> linee;
    movdet.Refresh();
    movdet.SetOrder(1);
    movdet.SetSoftSeek(true);
    movdet.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data));
    movdet.SetSoftSeek(false);
    for (; !movdet.Eof() && movdet.GetLong("N_REGISTRA") == numero && movdet.GetDate("DATA_REG") == data;
         movdet.Skip(1))
        if (!movdet.IsDeleted())
            linee.push_back(movdet.RecNo());

    for (const uint32_t l : linee) {
        movdet.Go(l);
        // The list was gathered before any deletion, so each record is checked again when its turn
        // comes.
        if (!Record_vivo(movdet, l))
            continue;
        const QString tipo = movdet.GetTrimString("TIPO").toUpper();
        const QString articolo = movdet.GetTrimString("ARTICOLO");
        if (causale_valida && tipo == u"A" && !articolo.isEmpty() && !articolo.startsWith(QLatin1Char('.'))) {
            // The line stores the article's code and not its record number, so the record has to
            // be looked up again.
            const int a = Trova_articolo(articolo, t.articoli);
            // The line is made current again after the lookup, before its quantity and value are
            // read.
            movdet.Go(l);
            if (a > 0) {
                Riga_magazzino riga;
                riga.quantita = movdet.GetDouble("QTA");
                riga.valore = movdet.GetDouble("IMPORTONET");
                riga.record_articolo = uint32_t(a);
                riga.data = data;
                riga.depositi = depositi_attivi;
                riga.deposito_entrata = dep_entra;
                riga.deposito_uscita = dep_esce;
                riga.impegni = movdet.GetInteger("ORDINE") > 0;
                riga.tabella_depositi = &t.depositi;
                causali.Go(uint32_t(causale));
                // The stored quantity and value go in with their own sign; the false is what turns
                // the posting into a reversal, where Scrivi_movimento_generato passes true.
                if (!Aggiorna_progressivi(false, causali, t.articoli, riga))
                    return false;
                if (ripristina_costo) {
                    movdet.Go(l);
                    causali.Go(uint32_t(causale));
                    if (!Aggiorna_ultimo_costo(
                            movdet, causali, t.articoli,
                            {.record_articolo = uint32_t(a), .tipo = QStringLiteral("A"), .mantieni = false}))
                        return false;
                }
            }
        }
        // Deletion comes last because the reversal and the cost step read the line's fields.
        Elimina_record_documento(*reg, movdet, l);
        if (righe_stornate)
            ++*righe_stornate;
    }
    if (testata)
        Elimina_record_documento(*reg, movmag, testata);
    return true;
}

// Collects the document into h and linee, then leaves all writing to Scrivi_movimento_generato. A
// document without usable rows still produces a movement header. The number assigned is not handed
// back to the caller.
bool Genera_movimento_automatico(const Parametri_movimento_automatico &p)
{
    Tabella &buffer = p.buffer, &righe = p.righe, &testata = p.testata;
    testata.Go(p.record_testata);
    Testata_movimento_generato h;
    // A number already in use stops the generation with a message instead of moving on to the next
    // free one.
    h.numerazione = Numero_movimento::Rifiuta_presente;
    h.data = testata.GetDate("DATA");
    h.causale = p.causale;
    h.mmcc = testata.GetInteger("MMCC");
    h.ssss = testata.GetInteger("SSSS");
    h.deposito_entrata = testata.GetInteger("DEPENTRATA");
    h.deposito_uscita = testata.GetInteger("DEPUSCITA");
    h.listino = testata.GetInteger("LISTINO");
    h.sconto1 = testata.GetDouble("SCONTO1");
    h.sconto2 = testata.GetDouble("SCONTO2");
    h.sconto_pagamento = testata.GetDouble("SCONTOPAG");
    h.tmer = testata.GetDouble("TMER");
    h.tsco = testata.GetDouble("TSCO");
    h.tspe = testata.GetDouble("TSPE");
    h.tnet = testata.GetDouble("TNET");
    h.timp = testata.GetDouble("TIMP");
    h.tiva = testata.GetDouble("TIVA");
    h.tgen = testata.GetDouble("TGEN");
    // Line tables differ in their fields: IMPXFAT supplies the net amount where it exists,
    // IMPNETTO elsewhere.
    const char *campo_netto = righe.FieldNum("IMPXFAT") ? "IMPXFAT" : "IMPNETTO";

    // Special codes that do not count as a delivery. The bars on both sides make the search match
    // whole codes only: "|.1|" is found, "|.2|" is not.
    static const QString non_merce = QStringLiteral("|.1|.3|.4|.5|.6|.8|.9|");
    std::vector<Riga_movimento_generato> linee;
    const uint32_t righe_buffer = buffer.RecCount();
    for (uint32_t b = 1; b <= righe_buffer; ++b) {
        buffer.Go(b);
        if (buffer.Eof() || buffer.IsDeleted())
            continue;
        // PUNTA is the record number of the real line in righe; rows without one have nothing to
        // copy.
        const int punta = buffer.GetInteger("PUNTA");
        if (punta <= 0)
            continue;
        Togli_messaggio_in_coda();
        righe.Go(uint32_t(punta));
        if (righe.Eof())
            continue;
        Riga_movimento_generato r;
        r.articolo = righe.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(r.articolo);
        // These rows produce no movement line at all, whereas the other codes in non_merce are
        // written but do not raise the delivered quantity.
        if (speciale == u".3")
            continue;
        r.tipo = buffer.GetTrimString("TIPOPRE");
        r.descrizione = righe.GetString("DESC");
        r.um = righe.GetString("UM");
        r.iva = righe.GetString("IVA");
        r.lotto = righe.GetString("NLOTTO");
        r.quantita = righe.GetDouble("QTA");
        r.prezzo = righe.GetDouble("PREZZO");
        r.importo = righe.GetDouble("IMPORTO");
        r.sconto1 = righe.GetDouble("SCONTO1");
        r.sconto2 = righe.GetDouble("SCONTO2");
        r.sconto_listino = righe.GetDouble("SCONTOLIST");
        r.netto = righe.GetDouble(campo_netto);
        // Only type A passes on its article record. The max stops a negative value from turning
        // into a huge unsigned record number.
        if (buffer.GetTrimString("TIPOPRE").toUpper() == u"A")
            r.record_articolo = uint32_t(std::max(0, buffer.GetInteger("RECARTPRE")));
        r.ordine = righe.GetInteger("ORDINE");
        r.data_ordine = righe.GetDate("DATAORD");
        r.dettaglio = righe.GetDouble("DETTAGLIO");
        r.record_riga_ordine = uint32_t(std::max(0, buffer.GetInteger("RECOCFPRE")));
        // An ordinary article, with no special code, always counts as delivered.
        r.consegna = speciale.isEmpty() || !non_merce.contains(QLatin1Char('|') + speciale + QLatin1Char('|'));
        linee.push_back(r);
    }
    int64_t numero = 0;
    return Scrivi_movimento_generato(p.tabelle, h, linee, numero);
}

// Compares the summed QTAORD and QTACONS of the order's lines. With 10 ordered, 0 delivered gives
// "I", 4 gives "P" and 10 gives "E"; 12 gives "E" with oltre_evaso and "P" without.
QString Stato_ordine_cliente(Tabella &ordmovc, int numero, const QDate &data_ordine, bool oltre_evaso)
{
    double ordinato = 0, consegnato = 0;
    ordmovc.Refresh();
    ordmovc.SetOrder(1);
    ordmovc.SetSoftSeek(true);
    ordmovc.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data_ordine));
    ordmovc.SetSoftSeek(false);
    for (; !ordmovc.Eof() && ordmovc.GetInteger("NUMERO") == numero && ordmovc.GetDate("DATA") == data_ordine;
         ordmovc.Skip(1)) {
        // Rounding after every addition keeps binary fractions from building up, which would upset
        // the exact comparisons below.
        ordinato = Arrotonda(3, ordinato + ordmovc.GetDouble("QTAORD"));
        consegnato = Arrotonda(3, consegnato + ordmovc.GetDouble("QTACONS"));
    }
    // An order without lines ends here too, as does one whose deliveries and returns cancel out.
    // The sums cover the whole order, so an excess on one line can offset a shortage on another.
    if (consegnato == 0)
        return QStringLiteral("I");
    return consegnato < ordinato || (consegnato > ordinato && !oltre_evaso) ? QStringLiteral("P") : QStringLiteral("E");
}

} // namespace vorn
