/*
 * Builds a document's VAT summary line by line, then totals it and tests the result against the
 * split payment rules. Each line's code is looked up in the VAT table, possibly swapped for the
 * document's exemption code, checked, and added to the slot that holds the same code. Slots keep
 * running amounts, and their taxable and VAT are worked out again from those amounts after each
 * ordinary line. Once all lines are in, the totals walk folds gift VAT into the slots and raises
 * the two VAT flags that the split payment check takes as input.
 */
#include "lib/documenti/base/riepilogo_iva.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"

#include <algorithm>

namespace vorn {

namespace {

// What one VAT table record contributes to a line, copied out so that a second lookup can replace
// it as a whole.
struct DatiCodice
{
    // Kept padded as it was passed in, because it becomes the key that slots are compared by.
    QString codice;
    double aliquota = 0;
    QString esenzione;
    // Copied to the slot's scissione, where the value 1 marks split payment VAT in the totals.
    int ivano = 0;
    QString natura;
    int bollo_virtuale = 0;
};

// Fills d from the record that Trova leaves current in tab_iva, so nothing may move the table
// between the two. On a code not found d keeps its previous content and the result is false, with
// a message only if messaggi is set.
bool leggiCodice(Tabella &tab_iva, const QString &codice, bool nuove_nature, bool messaggi, DatiCodice &d,
                 Codici_iva_noti &noti, bool fornitore = false)
{
    if (!noti.Trova(tab_iva, codice)) {
        if (messaggi)
            Mostra_messaggio(fornitore ? QStringLiteral("ATTENZIONE ! Codice Iva ") + codice +
                                             QStringLiteral(" inesistente in TABELLA IVA")
                                       : QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + codice +
                                             QStringLiteral(" inesistente in TABELLA IVA."));
        return false;
    }
    d.codice = codice;
    d.aliquota = tab_iva.GetDouble("ALIQUOTA");
    d.esenzione = tab_iva.GetTrimString("ESENZIONE");
    d.ivano = tab_iva.GetInteger("IVANO");
    // The new layout keeps the sub-code, the old one cuts it off: "N2.1" stays "N2.1" or becomes
    // "N2".
    d.natura = tab_iva.GetTrimString("NATNEW").left(nuove_nature ? 4 : 2).trimmed();
    // Stamp duty concerns untaxed codes alone, so the flag is forced to 0 whenever a rate is
    // present.
    d.bollo_virtuale = d.aliquota == 0 ? tab_iva.GetInteger("XBOLVIR") : 0;
    return true;
}

// A rate's summary label; the lines of a document share a few rates, so
// the last one formatted is kept.
QString etichettaAliquota(double aliquota)
{
    thread_local double ultima = 0;
    thread_local QString testo;
    // The null test covers the first call on a thread, when ultima is 0 without any text having
    // been formatted for it.
    if (testo.isNull() || aliquota != ultima) {
        testo = Formatta_picture(aliquota, {.picture = QStringLiteral("@ZE 999,99%"), .decimali = 2});
        ultima = aliquota;
    }
    return testo;
}

} // namespace

// From 2021 the year alone decides. Earlier dates are compared as year-month-day text, whose
// alphabetical order is also date order: with a session date of 01.10.2020, 15.11.2020 gives
// "20201115" >= "20201001" and is true. An empty date, or a session date before October 2020,
// gives false.
bool Nuovo_tracciato_xml(const QString &data_documento)
{
    if (data_documento.mid(6, 4).toInt() >= 2021)
        return true;
    const QString doc = Data_in_aaaammgg(data_documento).trimmed();
    const QString inizio = Data_in_aaaammgg(Sessione_corrente().Data_nuovo_tracciato_xml).trimmed();
    return !doc.isEmpty() && !inizio.isEmpty() && doc >= inizio && inizio >= QStringLiteral("20201001");
}

// A positive rate must have no nature, a zero rate must have one, and a negative rate is refused
// outright.
bool Natura_iva_incongruente(double aliquota, const QString &natura, bool nuove_nature)
{
    if (aliquota > 0)
        return !natura.isEmpty();
    if (aliquota < 0)
        return true;
    if (natura.isEmpty())
        return true;
    if (!nuove_nature)
        return natura.size() != 2;
    // The bars force a whole match: "|N2|" is found in the list and refused, while "|N2.1|" is not
    // found and passes.
    return QStringLiteral("|N2|N3|N6|").contains(QStringLiteral("|") + natura + QStringLiteral("|"));
}

// Zero is both the result of a refusal and the VAT of an untaxed line, so a caller has to read
// p.stato to tell them apart. The refusals all come before any slot is touched, which leaves the
// slots and totals as they were.
double Ripartizione_iva_riga(Tabella &tab_iva, Riepilogo_iva &riepilogo, Parametri_ripartizione_iva &p)
{
    int &stato = p.stato;
    const bool messaggi = p.messaggi;
    const double importo_prima = p.importo_prima, importo_dopo = p.importo_dopo;
    stato = IVA_AGGIUNTA;
    const QString segno = p.marcatore.toUpper().leftJustified(2, u' ', true);
    // Padding and upper case give every code the same four-character form; without it "22" and "22
    // " would open two slots.
    const QString codice = p.codice_riga.trimmed().toUpper().leftJustified(4, u' ', true);
    const QString sostitutivo = p.codice_sostitutivo.trimmed().toUpper().leftJustified(4, u' ', true);
    const bool nuove = p.tracciato_nuovo >= 0 ? p.tracciato_nuovo > 0 : Nuovo_tracciato_xml(p.data_documento);
    const bool omaggio = segno == u"OM" || segno == u"IM";
    const bool fornitore = p.fornitore;
    QString sconti = p.testo_sconti;
    sconti.replace(u' ', fornitore ? u'/' : u'+');

    DatiCodice d;
    if (!leggiCodice(tab_iva, codice, nuove, messaggi, d, riepilogo.record_codici, fornitore)) {
        stato = IVA_CODICE_INESISTENTE;
        return 0;
    }
    // The substitute applies to taxed lines only; a line already at rate 0 keeps its own code. The
    // second read overwrites d, so the rate, nature and slot used from here on are those of the
    // substitute. It is blank-padded by now, hence the trim before the empty test.
    if (d.aliquota > 0 && !sostitutivo.trimmed().isEmpty() &&
        !leggiCodice(tab_iva, sostitutivo, nuove, messaggi, d, riepilogo.record_codici, fornitore)) {
        stato = IVA_CODICE_INESISTENTE;
        return 0;
    }
    // Runs after the substitution, so it judges the code that will really be used.
    if (p.controlla_natura && Natura_iva_incongruente(d.aliquota, d.natura, nuove)) {
        const QString a = QStringLiteral("\n");
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice IVA ") + d.codice + a + a +
                         QStringLiteral("Il Codice IVA è incongruente (Aliquota e Natura).") + a + a +
                         QStringLiteral("Possibili cause :") + a + a +
                         QStringLiteral("- Aliquota e Natura specificati contemporaneamente") + a +
                         QStringLiteral("- Aliquota e Natura non specificati") + a +
                         QStringLiteral("- Natura diversa da N1,N2,N3,N4,N5,N6,N7 fino al 2020") + a +
                         QStringLiteral("- Natura uguale a N2,N3,N6 a partire dal 2021") + a + a +
                         QStringLiteral("Impossibile confermare il documento."));
        stato = IVA_NATURA_INCONGRUENTE;
        return 0;
    }

    Riga_riepilogo_iva *r = nullptr;
    if (p.accumula) {
        int i = 0;
        while (i < riepilogo.usate && riepilogo.righe[i].codice != d.codice)
            ++i;
        // A code already present stops the search below usate and still fits in a full summary;
        // only a new code can reach the limit. With six slots used and a limit of 6, a seventh
        // code gives i = 6 and is refused. The minimum with kCapienza keeps the index inside the
        // array if limite is set higher.
        if (i >= std::min(riepilogo.limite, int(Riepilogo_iva::kCapienza))) {
            if (messaggi)
                Mostra_messaggio(fornitore ? QStringLiteral("ATTENZIONE ! Superato il numero massimo di ripartizione "
                                                            "IVA. Impossibile confermare il documento")
                                           : QStringLiteral("ATTENZIONE !\n\nSuperato il numero massimo (6) di "
                                                            "ripartizione IVA.\n\nImpossibile confermare il "
                                                            "documento."));
            stato = IVA_TROPPI_CODICI;
            return 0;
        }
        if (i == riepilogo.usate)
            ++riepilogo.usate;
        r = &riepilogo.righe[i];
        r->codice = d.codice;
        r->aliquota = d.aliquota;
        r->scissione = d.ivano;
    }

    double risultato = 0;
    if (omaggio && fornitore) {
        // Only an "OM" gift's VAT; a gift adds no amount.
        if (segno == u"OM" && d.aliquota > 0) {
            // An "IM" gift from a supplier skips this and returns 0, though its code has already
            // taken a slot.
            risultato = Calcola_percentuale(2, importo_dopo, d.aliquota);
            if (r)
                r->iva_omaggi = Arrotonda(2, r->iva_omaggi + risultato);
        }
    } else if (omaggio) {
        const double importo = importo_dopo;
        if (d.aliquota > 0)
            risultato = Calcola_percentuale(2, importo, d.aliquota);
        // Gift amounts stay out of merce and imponibile, and their VAT is held apart from r->iva
        // until the totals. omaggi collects both kinds of gift, so omaggi_costo is a part of it
        // and not an addition to it.
        if (r) {
            if (segno == u"IM")
                r->omaggi_costo = Arrotonda(2, r->omaggi_costo + importo);
            r->omaggi = Arrotonda(2, r->omaggi + importo);
            if (d.aliquota > 0) {
                double &iva = segno == u"OM" ? r->iva_omaggi : r->iva_omaggi_costo;
                iva = Arrotonda(2, iva + risultato);
            }
        }
    } else {
        double imponibile_riga;
        if (!p.escluso_da_sconti) {
            if (r) {
                r->merce = Arrotonda(2, r->merce + importo_prima);
                r->sconto = Arrotonda(2, r->sconto + (importo_prima - importo_dopo));
            }
            // The discount is rounded first, as in the slot, so line and slot agree to the cent:
            // 10.00 before and 9.333 after give a discount of 0.67 and a taxable of 9.33.
            imponibile_riga = Arrotonda(2, importo_prima - Arrotonda(2, importo_prima - importo_dopo));
        } else {
            // Excluded lines count at their amount before discounts; importo_dopo is ignored. The
            // "++" mark matters only in this branch.
            if (r) {
                double &voce = segno == u"++" && !fornitore ? r->spese_marcate : r->esclusi;
                voce = Arrotonda(2, voce + importo_prima);
            }
            imponibile_riga = importo_prima;
        }
        // These values are recomputed from the slot's sums, not accumulated. Two lines of 10.02 at
        // 22% each return 2.20, but the slot's VAT is taken on 20.04 and is 4.41, not 4.40.
        if (r) {
            r->sconti = r->merce != 0 ? sconti : QString();
            r->merce_netta = Arrotonda(2, r->merce - r->sconto);
            r->imponibile = Arrotonda(2, r->merce_netta + r->esclusi + r->spese_marcate);
            r->base_bollo_virtuale = d.bollo_virtuale == 1 && !fornitore ? r->imponibile : 0;
            if (d.aliquota > 0)
                r->iva = Calcola_percentuale(2, r->imponibile, d.aliquota);
        }
        if (d.aliquota > 0)
            risultato = Calcola_percentuale(2, imponibile_riga, d.aliquota);
    }
    if (r && fornitore)
        r->etichetta = d.aliquota > 0 ? Arrotonda_testo(2, d.aliquota) : d.esenzione;
    else if (r)
        r->etichetta = d.aliquota > 0 ? etichettaAliquota(d.aliquota) : d.esenzione;
    return risultato;
}

} // namespace vorn

namespace vorn {

Somme_riepilogo_iva Somma_riepilogo_iva(Riepilogo_iva &riepilogo)
{
    Somme_riepilogo_iva s;
    for (int k = 0; k < riepilogo.usate; ++k) {
        Riga_riepilogo_iva &r = riepilogo.righe[k];
        s.merce = Arrotonda(2, s.merce + r.merce);
        s.sconto = Arrotonda(2, s.sconto + r.sconto);
        s.spese = Arrotonda(2, s.spese + r.esclusi + r.spese_marcate);
        s.esclusi = Arrotonda(2, s.esclusi + r.esclusi);
        s.spese_marcate = Arrotonda(2, s.spese_marcate + r.spese_marcate);
        s.netto = Arrotonda(2, s.netto + r.merce_netta);
        s.imponibile = Arrotonda(2, s.imponibile + r.imponibile);
        s.base_bollo = Arrotonda(2, s.base_bollo + r.base_bollo_virtuale);
        r.iva = Arrotonda(2, r.iva + r.iva_omaggi + r.iva_omaggi_costo);
        s.iva = Arrotonda(2, s.iva + r.iva);
        s.iva_non_detraibile = Arrotonda(2, s.iva_non_detraibile + r.iva_omaggi_costo);
        s.omaggi = Arrotonda(2, s.omaggi + r.omaggi);
        // Tested after the gift VAT has been added, so a slot holding only taxed gifts still
        // raises a flag. Slots without VAT raise neither, which lets exempt lines sit beside split
        // payment ones.
        if (r.iva != 0) {
            if (r.scissione == 1)
                s.split_payment = true;
            else
                s.iva_normale = true;
        }
    }
    return s;
}

// Makes no comparison itself: the caller has already found the mismatch, and split only picks the
// wording. Any answer other than Si counts as a refusal.
bool Conferma_iva_diversa_cliente(bool split)
{
    return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") +
                               (split ? QStringLiteral("Documento con Iva Art. 17/TER DPR 633/72 (Split Payment)\n\nIl "
                                                       "Cliente non è impostato come soggetto con IVA Split Payment.")
                                      : QStringLiteral("Documento con Iva normale.\n\nIl Cliente è impostato come "
                                                       "soggetto con IVA Split Payment.")) +
                               QStringLiteral("\n\nSi è sicuri di confermare il documento ?"),
                           QStringLiteral("Documento"), 292) == Si;
}

// Takes the flags and amounts from the totals and returns the first rule broken, with its message
// in testo. A document without split payment VAT passes at once, and testo is left empty whenever
// nothing is refused.
Rifiuto_split Controllo_split_payment(bool split_payment, bool iva_normale, double acconto, double sconto_merce,
                                      double iva_non_detraibile, QString &testo)
{
    testo.clear();
    if (!split_payment)
        return Rifiuto_split::nessuno;
    // The order of the rows is the order of precedence: a down payment of 50 together with goods
    // at discount of 10 reports only the down payment.
    const struct
    {
        bool presente;
        Rifiuto_split rifiuto;
        const char *testo;
    } regole[] = {
        {iva_normale, Rifiuto_split::iva_normale,
         "ATTENZIONE !\n\nImpossibile impostare nello stesso documento Iva normale e\nIva Art. 17/TER DPR 633/72"},
        // Any down payment, a negative one too, is a down payment datum.
        {acconto != 0, Rifiuto_split::acconto,
         "ATTENZIONE !\n\nImpossibile impostare per il documento con Iva Art. 17/TER DPR 633/72\nil dato relativo "
         "all'Acconto."},
        {sconto_merce != 0, Rifiuto_split::sconto_merce,
         "ATTENZIONE !\n\nImpossibile impostare nello stesso documento Iva Art. 17/TER DPR 633/72 e\nArticoli in "
         "Sconto Merce"},
        {iva_non_detraibile != 0, Rifiuto_split::omaggi,
         "ATTENZIONE !\n\nImpossibile impostare nello stesso documento Iva Art. 17/TER DPR 633/72 e\nArticoli in "
         "Omaggio a Costo"},
    };
    for (const auto &r : regole) {
        if (r.presente) {
            testo = QString::fromUtf8(r.testo);
            return r.rifiuto;
        }
    }
    return Rifiuto_split::nessuno;
}

} // namespace vorn
