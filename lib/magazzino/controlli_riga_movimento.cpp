/*
 * Checks what the user enters on a warehouse movement line: the unit of measure, the VAT code and
 * the vehicle's chassis. Contesto_movimento gathers the causal and the settings into a context,
 * and the checks then work from that context instead of the movement. For a chassis,
 * Scegli_telaio_buffer turns the buffer line into plain values, Scegli_telaio_riga finds, creates
 * or lets the user pick the frame and fills a Telaio_scelto, and Scrivi_telaio_riga puts that
 * result on the line. The last step is a separate call for the caller to make after a successful
 * choice.
 */
#include "lib/magazzino/controlli_riga_movimento.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/base/telai.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/table/table_error.h"

namespace vorn {

namespace {

QString su(const Tabella &t, const char *campo)
{
    return t.GetTrimString(campo).toUpper();
}

// Translates the context into the terms of Verifica_iva_margine. Note the inversion: margin goods
// are admitted when agg_tf is not set.
bool margine_ok(const Contesto_riga_movimento &c, const QString &codice, double aliquota, bool usato)
{
    return Verifica_iva_margine(codice, aliquota, usato,
                                {.documento_margine = c.usato,
                                 .lato_acquisto = c.carico(),
                                 .margine_ammesso = !c.agg_tf,
                                 .iva_margine_vendita = c.esescausa,
                                 .iva_margine_acquisto = c.esecarusa});
}

// Meaningful after margine_ok has failed. On a margin document a frame not marked used is the
// first reason and a taxed code the second; on other documents the reason is the margin scheme
// itself.
QString motivoMargine(const Contesto_riga_movimento &c, bool usato)
{
    if (c.usato && !usato)
        return QStringLiteral("- non è classificato come USATO");
    if (c.usato)
        return QStringLiteral("- è soggetto ad aliquota su un Documento a Regime del Margine");
    return QStringLiteral("- è soggetto a Regime del Margine su un Documento soggetto ad IVA");
}

} // namespace

// Leaves CAUSAMAG and TAB_MAG positioned on the records it read.
Contesto_riga_movimento Contesto_movimento(Movimento_magazzino &m)
{
    Contesto_riga_movimento c;
    c.tipo = m.causale.tipo;
    c.cli_for = m.causale.cli_for;
    c.agg_tf = m.causale.agg_tf;
    c.mmcc = m.testata.mmcc;
    c.ssss = m.testata.ssss;
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    // The causal code is used as a record number: code 12 is record 12. A code outside the table
    // leaves segno and usato at their defaults.
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= causali.RecCount()) {
        causali.Go(uint32_t(m.causale.codice));
        c.segno = Campo_maiuscolo(causali, "GIACENZA");
        c.usato = Campo_maiuscolo(causali, "USATO") == u"S";
    }
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    Impostazioni_usato(c, mag);
    if (!mag.Eof()) {
        const QString sconto = Campo_maiuscolo(mag, "SCO_MERCE");
        // The code is taken over just when TAB_IVA knows it. Otherwise the context field stays
        // empty and Controlla_unita_riga refuses unit SM.
        if (!sconto.isEmpty() && Cerca_codice_iva(sconto, &m.Tabella_di(QStringLiteral("TAB_IVA"))) > 0)
            c.iva_sconto_merce = sconto;
    }
    return c;
}

// Reads the first record of the table; an empty table leaves the context as it was, and the caller
// can tell by Eof.
void Impostazioni_usato(Contesto_riga_movimento &c, Tabella &mag)
{
    mag.Refresh();
    mag.GoTop();
    if (mag.Eof())
        return;
    c.esecarusa = Campo_maiuscolo(mag, "ESECARUSA");
    c.esescausa = Campo_maiuscolo(mag, "ESESCAUSA");
    c.mmcc_usati = Campo_intero(mag, "MMCC_USATI");
    c.ssss_usati = Campo_intero(mag, "SSSS_USATI");
}

// unita receives the normalised text even when the answer is false; iva changes just for an
// accepted SM.
bool Controlla_unita_riga(const Contesto_riga_movimento &c, const QString &tipo_riga, const QString &digitata,
                          QString &unita, QString &iva)
{
    // Exactly two characters come out: "p" gives "P ", "kgm" gives "KG", an empty entry gives two
    // spaces.
    unita = digitata.trimmed().toUpper().leftJustified(2, QLatin1Char(' ')).left(2);
    // IM is turned into blanks before the tests, so it is not treated as a special unit.
    if (unita == u"IM")
        unita = QStringLiteral("  ");
    const bool speciale = unita == u"SM" || unita == u"OM";
    // Customer and retail movements can carry a special unit on lines of type A; on other
    // movements SM and OM are refused outright.
    if (c.cli_for == u"C" || c.dettaglio()) {
        if (speciale && tipo_riga.trimmed().toUpper() != u"A") {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
            return false;
        }
        if (unita == u"OM") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi per la Vendita al Dettaglio"));
            return false;
        }
        // Needed because an accepted SM replaces the line's VAT code with this one, and an empty
        // setting would wipe it.
        if (unita == u"SM" && c.iva_sconto_merce.trimmed().isEmpty()) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino."));
            return false;
        }
    } else if (speciale) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare l'unita di misura ") + unita);
        return false;
    }
    // Done after the refusals, so a rejected entry leaves the line's VAT code untouched.
    if (unita == u"SM")
        iva = c.iva_sconto_merce.trimmed();
    return true;
}

// Outgoing movements take sales codes (ACC4 'V'), the others purchase codes ('A'); a code without
// ACC4 suits both. Codice_iva_offerto applies the same rules to a table record, so a change to one
// belongs in the other too.
QString Condizione_iva_movimento(const Contesto_riga_movimento &c)
{
    if (c.uscita())
        return QStringLiteral(
            "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') "
            "AND (CODICE IS NOT NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND "
            "(UPPER(ACC5)<>'S') AND (INDETRA IS NULL)");
    return QStringLiteral("(UPPER(ACC4)='A' OR (ACC4 IS NULL)) AND (UPPER(VENTILA)<>'N') AND (CODICE IS NOT NULL) AND "
                          "((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S')");
}

bool Codice_iva_offerto(const Contesto_riga_movimento &c, const Tabella &t)
{
    const QString acc4 = su(t, "ACC4");
    // Where the SQL asks for NOT NULL, the table gives zero or an empty text. A rate of 0 with an
    // exemption is offered; 0 without one is not.
    const bool base = su(t, "VENTILA") != u"N" && !t.GetTrimString("CODICE").isEmpty() &&
                      (t.GetDouble("ALIQUOTA") != 0 || !t.GetTrimString("ESENZIONE").isEmpty()) &&
                      su(t, "ACC5") != u"S";
    if (c.uscita())
        return base && (acc4 == u"V" || acc4.isEmpty()) && su(t, "RIGA1") != u"RIT." && t.GetDouble("INDETRA") == 0;
    return base && (acc4 == u"A" || acc4.isEmpty());
}

// Lines of type A and V are barred from margin codes, lines of type M go through the further rules
// below, and other types pass.
bool Controlla_codice_iva_riga(const Contesto_riga_movimento &c, const QString &tipo_riga, const QString &codice_dato,
                               double aliquota)
{
    const QString tipo = tipo_riga.trimmed().toUpper();
    const QString codice = codice_dato.trimmed().toUpper();
    const QString carusa = c.esecarusa.trimmed().toUpper(), escausa = c.esescausa.trimmed().toUpper();
    // The empty test matters: without it a blank code would equal a margin setting left blank and
    // be taken for a margin code.
    const bool margine = !codice.isEmpty() && (codice == carusa || codice == escausa);
    const QString proposto = c.carico() ? carusa : escausa;
    if ((tipo == u"A" || tipo == u"V") && margine) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei "
                                        "beni Usati\nper gli Articoli o Articoli Vari."));
        return false;
    }
    if (tipo != u"M")
        return true;
    // A rate of 22 is refused here on a margin document; a rate of 0 goes on to the comparison
    // with the proposed code.
    if (c.usato && aliquota > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto ad aliquota "
                                        "per\nMovimenti relativi al Margine dei beni Usati."));
        return false;
    }
    // A different untaxed code is allowed after confirmation; any answer other than yes keeps the
    // user on the choice.
    if (c.usato && codice != proposto)
        return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi sta selezionando un Codice IVA non soggetto ad "
                                              "aliquota diverso da quello\n\nproposto relativo al Margine dei beni "
                                              "Usati. Si è sicuri ?"),
                               QStringLiteral(" Codice IVA Mezzo "), 292) == ui::IDYES;
    // Without agg_tf the margin code is accepted on a normal document, the same condition
    // margine_ok passes on.
    if (!c.usato && c.agg_tf && !codice.isEmpty() && codice == proposto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei "
                                        "beni Usati\nper questo movimento."));
        return false;
    }
    return true;
}

// Works in stages: search the typed chassis, create it on a load if it is new, test stock and
// margin, fall back to the list, then work out VAT code, price and accounts. A false result before
// the list is reached leaves scelto as reset; after that svuota is true.
bool Scegli_telaio_riga(const Contesto_riga_movimento &c, const Parametri_telaio_riga &p, Telaio_scelto &scelto)
{
    Tabella &mezzitel = p.mezzitel, &mezzi = p.mezzi, &tab_iva = p.tab_iva, &tab_mag = p.tab_mag;
    const Riga_telaio &riga = p.riga;
    const std::function<uint32_t()> &lista = p.lista;
    scelto = {};
    const QString telaio = p.digitato.trimmed().toUpper();
    const QString veicolo = riga.veicolo.trimmed();
    const QString iva_riga = riga.iva.trimmed().toUpper();
    const QString carusa = c.esecarusa.trimmed().toUpper(), escausa = c.esescausa.trimmed().toUpper();
    mezzi.Refresh();
    // MEZZI is positioned just when the record number is from 1 to RecCount. Copies from the
    // vehicle further down depend on this flag, since the table would otherwise stand on an
    // unrelated record.
    const bool con_veicolo = riga.record_veicolo > 0 && riga.record_veicolo <= mezzi.RecCount();
    if (con_veicolo)
        mezzi.Go(riga.record_veicolo);

    uint32_t record = 0;
    bool trovato = false, margine = false;
    double giacenza = 0, impegnato = 0, contratto = 0;
    bool usato = false;
    if (!telaio.isEmpty()) {
        Telaio_cercato cercato{.telaio = telaio, .modello = veicolo, .mezzitel = &mezzitel};
        const int r = Trova_telaio(cercato);
        if (r > 0 && !cercato.gia_caricato) {
            record = uint32_t(r);
            trovato = true;
            mezzitel.Go(record);
            giacenza = mezzitel.GetDouble("GIACENZA");
            impegnato = mezzitel.GetDouble("IMPEGNATO");
            contratto = mezzitel.GetDouble("IMPECONTR");
            usato = mezzitel.GetInteger("USATO") == 1;
            QString iva = su(mezzitel, "ALIQUOTA");
            // A frame without its own VAT code is judged by the line's, the same fallback used
            // later for the result.
            if (iva.isEmpty())
                iva = iva_riga;
            margine = margine_ok(c, iva, Aliquota_iva(tab_iva, iva), usato);
        } else if (cercato.gia_caricato && c.segno.trimmed() == u"+" && c.carico()) {
            // A chassis stored under another model is never generated again
            // under this one (one vehicle, two frame records): the load stops
            // here; any other causal goes on to the list of available frames.
            return false;
        }
    }
    // A new chassis can arise just from a load with sign "+". In other cases an unknown one goes
    // on to the list.
    if (!trovato && !telaio.isEmpty() && c.segno.trimmed() == u"+" && c.carico()) {
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl Telaio ") + telaio +
                                QStringLiteral(" non è presente nel Mezzo specificato.\n\nSi vuole associare il nuovo "
                                               "codice al Mezzo :\n\n") +
                                veicolo + QStringLiteral(" - ") + riga.desc.trimmed() + QStringLiteral(" ?"),
                            QStringLiteral(" Generazione nuovo Telaio "), 292) != ui::IDYES)
            return false;
        // Paired with attesa(false) below; the TableError is caught in between, so the waiting
        // state also ends when the creation fails.
        if (p.attesa)
            p.attesa(true);
        bool generato = true;
        try {
            mezzitel.AppendBlank();
            mezzitel.ReplaceString("CODICE", veicolo);
            mezzitel.ReplaceString("TELAIO", telaio);
            mezzitel.ReplaceString("DESC", riga.desc.trimmed());
            if (con_veicolo) {
                for (const char *f : {"MODELLO", "MARCA", "COLORE"})
                    mezzitel.ReplaceString(f, mezzi.GetString(f));
                for (const char *f : {"ANNO", "CILINDRATA"})
                    mezzitel.ReplaceDouble(f, mezzi.GetDouble(f));
            }
            // A used vehicle gets the purchase margin code and no list price; a new one takes
            // prices, VAT code and revenue accounts from its model.
            if (c.usato) {
                mezzitel.ReplaceDouble("USATO", 1);
                mezzitel.ReplaceString("ALIQUOTA", carusa);
            } else if (con_veicolo) {
                mezzitel.ReplaceDouble("PREZZO", mezzi.GetDouble("PREZZO"));
                mezzitel.ReplaceDouble("PREZZOLOR", mezzi.GetDouble("PREZZOLOR"));
                mezzitel.ReplaceDouble("USATO", 0);
                const QString iva = su(mezzi, "ALIQUOTA");
                // A margin code on the model is not copied to a new vehicle. The frame's code then
                // stays blank and the line's own is used below.
                if (iva != carusa && iva != escausa)
                    mezzitel.ReplaceString("ALIQUOTA", iva);
                mezzitel.ReplaceDouble("MMCC_RICAV", mezzi.GetDouble("MMCC_RICAV"));
                mezzitel.ReplaceDouble("SSSS_RICAV", mezzi.GetDouble("SSSS_RICAV"));
            }
            mezzitel.ReplaceDouble("MMCC_FOR", c.mmcc);
            mezzitel.ReplaceDouble("SSSS_FOR", c.ssss);
            mezzitel.Commit();
            record = mezzitel.RecNo();
        } catch (const TableError &) {
            generato = false;
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Telaio non generato."));
        }
        // Reached on success and on failure alike, before the early return.
        mezzitel.Unlock(0);
        if (p.attesa)
            p.attesa(false);
        if (!generato)
            return false;
        // A frame just created counts as found and fit: stock 0 with sign "+" passes the test that
        // follows, so the list does not open.
        trovato = true;
        margine = true;
        giacenza = 0;
    }
    const QString segno = c.segno.trimmed();
    bool accettato = trovato && margine;
    // An unload needs stock of exactly 1 and no commitment, a load needs stock 0. With stock 1 and
    // an order commitment of 1, sign "-" is refused. Another sign asks for nothing beyond the
    // margin check.
    if (accettato && segno == u"-")
        accettato = giacenza == 1 && impegnato == 0 && contratto == 0;
    else if (accettato && segno == u"+")
        accettato = giacenza == 0;
    if (!accettato) {
        // A chassis that was not found opens the list without a message; the reason is explained
        // just for one that exists. For sign "-" the reasons are tried in the order of the test
        // above, and the margin is what remains.
        if (trovato) {
            QString motivo;
            if (segno == u"-")
                motivo = giacenza != 1    ? QStringLiteral("- non è in giacenza")
                         : impegnato != 0 ? QStringLiteral("- è già impegnato da Ordine")
                         : contratto != 0 ? QStringLiteral("- è già impegnato da Contratto")
                                          : motivoMargine(c, usato);
            else
                motivo = giacenza != 0 ? QStringLiteral("- è già in giacenza") : motivoMargine(c, usato);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Telaio esiste, ma non può essere selezionato per\nuno "
                                            "dei seguenti motivi :\n\n") +
                             motivo);
        }
        // The pick is not tested again here, so the list has to offer suitable frames by itself.
        // Without a list callback the result is 0, meaning nothing chosen.
        record = lista ? lista() : 0;
    }
    // Set before the record is tested, so that a cancelled list or a record that cannot be reached
    // returns false with svuota true; it is cleared once the frame is in hand.
    scelto.svuota = true;
    if (record == 0)
        return false;

    mezzitel.Refresh();
    // The list may have moved the table, so the chosen record is sought again before its fields
    // are read.
    mezzitel.Go(record);
    if (mezzitel.Eof())
        return false;
    scelto.svuota = false;
    scelto.record = record;
    scelto.telaio = su(mezzitel, "TELAIO");
    scelto.desc = mezzitel.GetTrimString("DESC");
    scelto.iva = su(mezzitel, "ALIQUOTA");
    if (scelto.iva.isEmpty())
        scelto.iva = iva_riga;
    const bool telaio_usato = mezzitel.GetInteger("USATO") == 1;
    int mmcc = mezzitel.GetInteger("MMCC_RICAV"), ssss = mezzitel.GetInteger("SSSS_RICAV");
    // On a load the sales margin code is exchanged for the purchase one. It has to happen before
    // the rate is looked up for the price including VAT.
    if (c.carico() && !scelto.iva.isEmpty() && scelto.iva == escausa)
        scelto.iva = carusa;
    double prezzo;
    // A load not from a customer is valued at the frame's cost and carries no revenue account.
    // With cost 0, or a line that comes from an order, the line's price is kept: cost 0 and line
    // price 850 give 850.
    if (c.carico() && c.cli_for != u"C") {
        prezzo = riga.da_ordine ? 0 : mezzitel.GetDouble("COSTO");
        if (!(prezzo > 0))
            prezzo = riga.prezzo;
        mmcc = ssss = 0;
    } else {
        prezzo = riga.da_ordine ? 0 : mezzitel.GetDouble("PREZZO");
        const double lordo = riga.da_ordine ? 0 : mezzitel.GetDouble("PREZZOLOR");
        // The line's price stands in for a missing frame price and is taken as it is. A frame
        // price without PREZZOLOR goes through Prezzo_scorporato with the chosen VAT code.
        if (!(prezzo > 0))
            prezzo = riga.prezzo;
        else if (lordo == 0)
            prezzo = Prezzo_scorporato(tab_iva, tab_mag, scelto.iva, prezzo, false);
        // Used goods fall back on the accounts of the settings as a pair, even if just one half is
        // missing on the frame.
        if ((c.usato || telaio_usato) && (mmcc <= 0 || ssss <= 0)) {
            mmcc = c.mmcc_usati;
            ssss = c.ssss_usati;
        }
    }
    // A negative rate counts as 0, so the price including VAT cannot drop below the net one. At 22
    // percent a price of 100 gives 122.
    const double aliquota = std::max(0.0, Aliquota_iva(tab_iva, scelto.iva));
    scelto.prezzo = prezzo;
    scelto.preiva = Arrotonda(2, prezzo + Calcola_percentuale(2, prezzo, aliquota));
    // An incomplete pair is not passed on, and Scrivi_telaio_riga then leaves the line's accounts
    // alone.
    if (mmcc > 0 && ssss > 0) {
        scelto.mmcc_merci = mmcc;
        scelto.ssss_merci = ssss;
    }
    return true;
}

bool Scegli_telaio_buffer(const Contesto_riga_movimento &c, Tabella &b, const Tabelle_telaio &t,
                          const QString &digitato, Telaio_scelto &scelto, const std::function<void(bool)> &attesa)
{
    // Remembered because the choice may move the buffer; the caller expects to find it on the same
    // line afterwards.
    const uint32_t riga_buffer = b.RecNo();
    Riga_telaio riga;
    riga.veicolo = b.GetTrimString("ARTICOLO");
    // Negative values become 0 before the cast, as -1 would otherwise turn into a huge record
    // number.
    riga.record_veicolo = uint32_t(std::max(0, b.GetInteger("RECART")));
    riga.desc = b.GetTrimString("DESC");
    riga.iva = b.GetTrimString("IVA");
    riga.prezzo = b.GetDouble("PREZZO");
    // FieldNum is asked first, so the field is read just from buffers that have it.
    riga.da_ordine = b.FieldNum("ORDINE") > 0 && b.GetInteger("ORDINE") >= 1; // orders have no such link
    const auto lista = [&]() -> uint32_t {
        const int r = Apri_lista_telai_disponibili(t.mezzitel, {.tab_iva = &t.tab_iva,
                                                                .tab_dep = &t.tab_dep,
                                                                .codice_mezzo = riga.veicolo,
                                                                .segno = c.segno,
                                                                .documento_margine = c.usato,
                                                                .lato_acquisto = c.carico(),
                                                                .margine_ammesso = !c.agg_tf,
                                                                .iva_margine_vendita = c.esescausa,
                                                                .iva_margine_acquisto = c.esecarusa});
        // The scope belongs to the list; left on, it would limit later reads of MEZZITEL to the
        // frames of this vehicle.
        t.mezzitel.ClearScope();
        // A result below 0 becomes 0, which Scegli_telaio_riga reads as nothing chosen.
        return uint32_t(std::max(0, r));
    };
    const bool preso = Scegli_telaio_riga(c,
                                          {.mezzitel = t.mezzitel,
                                           .mezzi = t.mezzi,
                                           .tab_iva = t.tab_iva,
                                           .tab_mag = t.tab_mag,
                                           .riga = riga,
                                           .digitato = digitato,
                                           .lista = lista,
                                           .attesa = attesa},
                                          scelto);
    // Restored after a refusal too, before the caller can write to the line.
    b.Go(riga_buffer);
    return preso;
}

// Writes to the record the buffer stands on, so it belongs after a successful choice, with the
// buffer still on that line.
void Scrivi_telaio_riga(Tabella &b, const Telaio_scelto &t)
{
    if (!t.desc.isEmpty())
        b.ReplaceString("DESC", t.desc);
    b.ReplaceString("IVA", t.iva);
    // One frame is one vehicle, so the quantity is fixed at 1 whatever the line held before.
    b.ReplaceDouble("QTA", 1);
    b.ReplaceDouble("PREZZO", t.prezzo);
    // Not every buffer carries the price including VAT.
    if (b.FieldNum("PREIVA") > 0)
        b.ReplaceDouble("PREIVA", t.preiva);
    // Links the line to its MEZZITEL record by record number.
    b.ReplaceDouble("RECTEL", double(t.record));
    if (t.mmcc_merci > 0 && t.ssss_merci > 0) {
        b.ReplaceDouble("MMCC_MERCI", t.mmcc_merci);
        b.ReplaceDouble("SSSS_MERCI", t.ssss_merci);
    }
    b.Commit();
}

} // namespace vorn
