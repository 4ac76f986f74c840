/*
 * Shared work on documents' headers and lines: finding records by number and date, locking a
 * header, totalling lines, switching the price list and settling the final number. The lookups use
 * order 1, whose key starts with the number padded to six places and goes on with the date, so a
 * seek on the number alone covers every date. Calcola_totali_cliente clears the totals, feeds the
 * lines into a VAT summary under one of two rule sets and derives the document sums from it;
 * Controllo_totali_cliente then judges those sums. The functions move the record pointer of the
 * tables they are given and do not put it back.
 */
#include "lib/documenti/righe_cliente.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"

#include <cmath>

namespace vorn {

namespace {

// These codes keep their stored amount and stay out of the document discounts when
// Calcola_totali_cliente works by the document rules.
bool speciale135Righe(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".5";
}

} // namespace

std::vector<uint32_t> Record_documento_cliente(Tabella &t, int numero, const QDate &data)
{
    std::vector<uint32_t> r;
    t.Refresh();
    t.SetOrder(1);
    // Soft seek stops on the next higher key when there is no exact match, so the loop has to
    // compare number and date itself; a miss ends it at once with an empty result. The setting
    // stays with the table, hence the reset right after the seek.
    t.SetSoftSeek(true);
    t.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data));
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetLong("NUMERO") == numero && t.GetDate("DATA") == data; t.Skip(1))
        r.push_back(t.RecNo());
    return r;
}

// Returns 0 when nothing matches, a value Record_vivo rejects as a record number.
uint32_t Record_numero_data(Tabella &t, int numero, const QDate &data)
{
    t.Refresh();
    t.SetOrder(1);
    return t.Seek(Chiave_numero_data(numero, data)) ? t.RecNo() : 0;
}

// Collects the number under all its dates. The padding to six places keeps 42 from matching 420,
// and deleted records are left out, so an empty result means the number is free.
std::vector<uint32_t> Record_numero(Tabella &t, int numero)
{
    std::vector<uint32_t> r;
    t.Refresh();
    t.SetOrder(1);
    t.Seek(Numero_con_spazi(numero, 6));
    for (; !t.Eof() && t.GetLong("NUMERO") == numero; t.Skip(1))
        if (!t.IsDeleted())
            r.push_back(t.RecNo());
    return r;
}

// The counters are read from record 1; a table without it counts as 0, which makes 1 the first
// number proposed.
int Valore_contatore(Tabella &tab_mag, const char *campo)
{
    tab_mag.Refresh();
    tab_mag.Go(1);
    return tab_mag.Eof() ? 0 : tab_mag.GetLong(campo);
}

// Proposes a number without reserving it: the counter is not written here. With the counter at 41
// and documents 42 and 43 present, the result is 44. When no number is left it returns 1000000,
// and a negative counter can give a value below 1, so the caller has to test the range.
int Numero_libero_contatore(Tabella &testate, Tabella &tab_mag, const char *campo,
                            const std::function<void(int)> &prova)
{
    int n = Valore_contatore(tab_mag, campo) + 1;
    for (; n >= 1 && n <= 999999; ++n) {
        // The callback sees each candidate before it is looked up, including those that turn out
        // to be taken.
        if (prova)
            prova(n);
        if (Record_numero(testate, n).empty())
            break;
    }
    return n;
}

// On success the table is left on the record, and Blocca_testata_documento reads its fields from
// there.
bool Record_vivo(Tabella &t, uint32_t record)
{
    // Go reads the shared count itself for a record past the one it knows.
    if (record == 0)
        return false;
    t.Go(record);
    return !t.Eof() && !t.IsDeleted();
}

bool Blocca_testata_documento(Tabella &t, uint32_t record, const QString &documento, int &numero, QDate &data)
{
    t.Refresh();
    if (!Record_vivo(t, record))
        return false;
    // Number and date are read ahead of the lock because the lock's description needs them; they
    // are therefore filled even when the lock is refused.
    numero = t.GetLong("NUMERO");
    data = t.GetDate("DATA");
    if (!Blocca_record(t, record,
                       documento + QStringLiteral(" n. ") + QString::number(numero) + QStringLiteral(" del ") +
                           Data_testo(data)))
        return false;
    // The record is read again once locked, since another workstation may have deleted it while
    // this one was waiting.
    t.Go(record);
    return !t.IsDeleted();
}

// Adds or takes away one line in the running totals according to segno, so an edited line can be
// taken out with its old values and put back with the new ones. Eliminated, deleted or absent
// lines count as 0 and leave correnti alone.
double Importo_dettaglio_cliente(Tabella &b, const char *campo_qta, Totali_correnti &correnti, char segno)
{
    if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
        return 0;
    Dati_importo_riga r;
    r.tipo = b.GetTrimString("TIPO");
    r.articolo = b.GetTrimString("ARTICOLO");
    r.um = b.GetString("UM");
    // Negative values are raised to 0 before the cast; -1 would otherwise become record
    // 4294967295.
    r.recart = uint32_t(std::max(0, b.GetInteger("RECART")));
    r.tipocodice = b.GetInteger("TIPOCODICE");
    r.tipoinp = b.GetInteger("TIPOINP");
    r.qta = b.GetDouble(campo_qta);
    r.prezzo = b.GetDouble("PREZZO");
    r.sconto1 = b.GetDouble("SCONTO1");
    r.sconto2 = b.GetDouble("SCONTO2");
    r.scontolist = b.GetDouble("SCONTOLIST");
    r.importo = b.GetDouble("IMPORTO");
    // Not every line table has GARANZIA, so the field is looked up before it is read.
    r.garanzia = b.FieldNum("GARANZIA") > 0 && b.GetTrimString("GARANZIA").toUpper() == u"S";
    const Parti_riga p = Parti_importo_riga(r);
    correnti.Applica(segno, p);
    // Only adding writes the recalculated amount back, and only if it differs; taking a line out
    // must not alter the record.
    if (segno == '+' && b.GetDouble("IMPORTO") != p.importo) {
        b.ReplaceDouble("IMPORTO", p.importo);
        b.Commit();
    }
    return p.calcolato ? p.importo : 0;
}

// Uses Parti_importo_riga only to classify the line. Price and discounts are zeroed so that they
// cannot lead to a new amount, then the stored amount goes to spese if the classification put
// something there, otherwise to merce. A line that was not calculated is returned untouched.
Parti_riga Parti_riga_memorizzata(const Dati_importo_riga &d)
{
    Dati_importo_riga dr = d;
    dr.prezzo = dr.sconto1 = dr.sconto2 = dr.scontolist = 0;
    const double importo = d.importo;
    Parti_riga p = Parti_importo_riga(dr);
    if (p.calcolato) {
        if (p.spese != 0)
            p.spese = importo;
        else
            p.merce = importo;
    }
    return p;
}

// Returns the number of lines repriced, 0 also when the list is outside 1 to 30 or unchanged, and
// -1 when the user refuses. The callbacks esclusa and riprezza take no arguments and work on the
// line b is standing on.
int Cambia_listino_cliente(Tabella &b, int &listino, int nuovo, const std::function<bool()> &riprezza,
                           const std::function<bool()> &esclusa, const QString &nessuna, const QString &domanda,
                           const std::function<void(uint32_t)> &riga)
{
    if (nuovo < 1 || nuovo > 30 || nuovo == listino)
        return 0;
    const int vecchio = listino;
    int n = 0;
    bool chiesto = false;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        // Called before the buffer is positioned, so a callback that moves b does no harm.
        if (riga)
            riga(i);
        b.Go(i);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"A" ||
            b.GetInteger("RECART") <= 0 || (esclusa && esclusa()))
            continue;
        // The question comes up once, at the first line that could change; without such a line the
        // list number changes with no question. listino takes the new value before asking and
        // before riprezza first runs, so it already holds it when -1 is returned.
        if (!chiesto) {
            chiesto = true;
            listino = nuovo;
            if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE : ") +
                                    QString::number(vecchio) + QStringLiteral("\nN° LISTINO SELEZIONATO : ") +
                                    QString::number(nuovo) + QStringLiteral("\n\n") + domanda,
                                QStringLiteral(" Variazione Listino "), 292) != Si)
                return -1;
        }
        if (riprezza())
            ++n;
    }
    listino = nuovo;
    if (n == 0 && !nessuna.isEmpty())
        Mostra_messaggio(nessuna);
    if (n == 1)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariato solo un ARTICOLO."));
    else if (n > 1)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariati ") + QString::number(n) +
                         QStringLiteral(" ARTICOLI."));
    return n;
}

namespace {

// How a confirmation's line is taken: its special code or prefix, whether
// it adds nothing (".3"), whether its amount stands as stored and whether
// it is a charge.
struct Riga_conferma
{
    // sconto_merce marks an "SM" line whose amount goes into the goods discount; the other "SM"
    // lines are dropped from the totals.
    bool descrittiva = false, come_inserita = false, spesa = false, sconto_merce = false;
};

// The two rule sets differ in three ways. The customer side goes by Codice_riga_speciale and knows
// ".8", the supplier side by the first two characters of the code. With tc 1 and ti 0 the customer
// amount stands as stored while the supplier amount is recalculated. A special or tc 1 line in
// "SM" adds to the goods discount only for the customer.
Riga_conferma rigaConferma(Regole_totali regole, const QString &articolo, const QString &um, int tc, int ti)
{
    Riga_conferma r;
    if (regole == Regole_totali::conferma_cliente) {
        const QString s = Codice_riga_speciale(articolo);
        // The bars around both strings make the search match whole codes, so a lone "." is not
        // taken for ".1".
        const bool speciale =
            QStringLiteral("|.1|.3|.4|.5|.6|.8|.9|").contains(QLatin1Char('|') + s + QLatin1Char('|')) && !s.isEmpty();
        r.descrittiva = s == u".3";
        r.spesa = speciale || tc == 1;
        r.come_inserita = Unita_omaggio(um) || r.spesa;
        r.sconto_merce = um == u"SM";
    } else {
        const QString p = articolo.left(2).leftJustified(2, u' ');
        const bool speciale = QStringLiteral("|.1|.3|.4|.5|.6|.9|").contains(QLatin1Char('|') + p + QLatin1Char('|'));
        r.descrittiva = p == u".3";
        r.spesa = speciale || tc == 1;
        r.come_inserita = Unita_omaggio(um) || speciale || (tc == 1 && ti == 1);
        r.sconto_merce = um == u"SM" && !speciale && tc != 1;
    }
    return r;
}

// The document discounts as a confirmation writes them: each one plain,
// empty for 0, one blank between (10, 0, 2 give "10  2").
QString scontiConferma(const Dati_totali_cliente &d)
{
    if (d.regole == Regole_totali::conferma_fornitore)
        return Decimale_o_vuoto(d.scontopag).trimmed();
    return (Decimale_o_vuoto(d.sconto1) + QLatin1Char(' ') + Decimale_o_vuoto(d.sconto2) + QLatin1Char(' ') +
            Decimale_o_vuoto(d.scontopag))
        .trimmed();
}

// The stored lines of a confirmation into the summary.
void totaliConferma(Tabella &b, Tabella &tab_iva, const Dati_totali_cliente &d, Totali_ordine &totali)
{
    const bool fornitore = d.regole == Regole_totali::conferma_fornitore;
    const QString sconti = scontiConferma(d);
    // A supplier confirmation applies only scontopag, in step with the text built by
    // scontiConferma.
    const Sconti_documento documento =
        fornitore ? Sconti_documento{0, 0, d.scontopag} : Sconti_documento{d.sconto1, d.sconto2, d.scontopag};
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || b.IsDeleted())
            continue;
        const QString articolo = b.GetTrimString("ARTICOLO").toUpper();
        if (articolo.isEmpty())
            continue;
        const QString um = b.GetTrimString("UM").toUpper().leftJustified(2, u' ');
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const Riga_conferma r =
            rigaConferma(d.regole, articolo, um.trimmed(), b.GetInteger("TIPOCODICE"), b.GetInteger("TIPOINP"));
        const double importo = b.GetDouble("IMPORTO"), qta = b.GetDouble(d.campo_qta);
        // Quantities are summed before the descriptive and "SM" lines are dropped, so an article
        // line in "SM" still counts its pieces.
        if (!fornitore && (tipo == u"A" || Codice_riga_speciale(articolo) == u".2"))
            totali.quantita += qta;
        const double netto = r.come_inserita ? importo : Importo_riga_record(b, 2, articolo, qta, documento);
        if (r.descrittiva)
            continue;
        // Goods discounts never enter the VAT summary, whether or not they were added above.
        if (um == u"SM") {
            if (r.sconto_merce)
                totali.sconto_merce = Arrotonda(2, totali.sconto_merce + importo);
            continue;
        }
        Parametri_ripartizione_iva p{.codice_riga = b.GetTrimString("IVA").toUpper(),
                                     .codice_sostitutivo = d.esenzione,
                                     .marcatore = um,
                                     .testo_sconti = sconti,
                                     .importo_prima = importo,
                                     .importo_dopo = netto,
                                     .escluso_da_sconti = r.spesa,
                                     .messaggi = fornitore,
                                     .fornitore = fornitore};
        Ripartizione_iva_riga(tab_iva, totali.riepilogo, p);
        // A line the summary does not accept is reported and the loop goes on with the next one.
        if (p.stato != IVA_AGGIUNTA && d.errore_iva)
            d.errore_iva(p.stato, p.codice_riga);
    }
}

// The document totals of the summary.
void sommeTotali(Totali_ordine &totali)
{
    const Somme_riepilogo_iva s = Somma_riepilogo_iva(totali.riepilogo);
    totali.tmer = s.merce;
    totali.tsco = s.sconto;
    totali.tspe = s.spese;
    totali.tnet = s.netto;
    totali.timp = s.imponibile;
    totali.tiva = s.iva;
    totali.omaggi = s.omaggi;
    totali.iva_non_detraibile = s.iva_non_detraibile;
    totali.split_payment = s.split_payment;
    totali.iva_normale = s.iva_normale;
    totali.tgen = Arrotonda(2, totali.timp + totali.tiva);
}

} // namespace

// With conferma the first line refused by the VAT summary ends the run before the sums are
// derived, so the caller must look at stato before using totali. Without it the run goes on and
// stato keeps the first refusal. The confirmation rule sets take a separate path that neither
// calls riga nor changes stato from its initial value.
void Calcola_totali_cliente(Tabella &b, Tabella &tab_iva, const Dati_totali_cliente &d, bool conferma,
                            Totali_ordine &totali, int *stato, const std::function<void(uint32_t, double)> &riga)
{
    totali = {};
    // The lines are totalled at one moment: each VAT record read once.
    const Giro_iva giro(totali.riepilogo);
    if (stato)
        *stato = IVA_AGGIUNTA;
    if (d.regole != Regole_totali::documento) {
        totaliConferma(b, tab_iva, d, totali);
        sommeTotali(totali);
        return;
    }
    // Zero discounts are skipped altogether, so 10, 0 and 2 leave two figures with one blank
    // between, unlike the text of a confirmation.
    QStringList testi;
    for (double v : {d.sconto1, d.sconto2, d.scontopag})
        if (v != 0)
            testi << Formatta_picture(v, {.picture = QStringLiteral("@ZE 999,99"), .decimali = 2}).trimmed();
    const QString sconti = testi.join(u' ');
    const QString data = Data_testo(d.data);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") != 0 || Riga_vuota_documento(b, d.campo_qta))
            continue;
        const QString articolo = b.GetTrimString("ARTICOLO");
        // Lines without an article are skipped only while the document is being edited; on
        // confirmation they are totalled like the rest.
        if (!conferma && articolo.isEmpty())
            continue;
        const QString speciale = Codice_riga_speciale(articolo);
        const QString um = b.GetTrimString("UM").toUpper();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
        // The supplier documents' summary goes by the save's rule.
        const bool importo_come_inserito =
            speciale135Righe(speciale) || (conferma || d.regole_fornitore ? tc == 1 : (tc == 1 && ti == 1));
        const double importo = b.GetDouble("IMPORTO");
        double netto = importo;
        // Gift units carry their stored amount, except "IM" under the supplier rules, which is
        // calculated like goods.
        const bool valore_proprio = Unita_omaggio(um) && !(d.regole_fornitore && um == u"IM");
        const bool merce = !valore_proprio && !importo_come_inserito;
        if (merce)
            netto = Importo_riga_record(b, 2, articolo, b.GetDouble(d.campo_qta), {d.sconto1, d.sconto2, d.scontopag});
        // tmera takes article lines only and is the base for the percentage applied after the
        // loop. The second gift test matters for the supplier "IM" line, which passes as goods but
        // must stay out. A net of 200.00 with PROVV 5 adds 10.00 to tprov.
        if (merce && !Unita_omaggio(um) && tipo == u"A") {
            totali.tmera = Arrotonda(2, totali.tmera + netto);
            if (d.codage > 0 && b.GetDouble("PROVV") > 0)
                totali.tprov = Arrotonda(2, totali.tprov + Calcola_percentuale(2, netto, b.GetDouble("PROVV")));
        }
        if (speciale != u".3" && um == u"SM")
            totali.sconto_merce = Arrotonda(2, totali.sconto_merce + importo);
        // A ".2" line without a VAT code can be left out of the summary, and so out of the
        // document sums, though riga still receives its amount.
        const bool senza_iva = d.libere_senza_iva && speciale == u".2" && b.GetTrimString("IVA").isEmpty();
        if (speciale != u".3" && um != u"SM" && !senza_iva) {
            Parametri_ripartizione_iva p{.codice_riga = b.GetTrimString("IVA").toUpper(),
                                         .codice_sostitutivo = d.esenzione,
                                         .marcatore = um,
                                         .testo_sconti = sconti,
                                         .data_documento = data,
                                         .importo_prima = importo,
                                         .importo_dopo = netto,
                                         .escluso_da_sconti = speciale135Righe(speciale) || tc == 1,
                                         .messaggi = !d.split_muto,
                                         .controlla_natura = conferma && d.natura};
            Ripartizione_iva_riga(tab_iva, totali.riepilogo, p);
            const int st = p.stato;
            if (st != IVA_AGGIUNTA) {
                // Later refusals do not overwrite the first one.
                if (stato && *stato == IVA_AGGIUNTA)
                    *stato = st;
                if (conferma)
                    return;
            }
        }
        if (riga)
            riga(i, Unita_omaggio(um) ? 0.0 : netto);
    }
    // The general rate is a fallback: it applies only on confirmation and only when no line
    // brought a percentage of its own.
    if (conferma && totali.tprov == 0 && d.provage > 0 && d.codage > 0)
        totali.tprov = Calcola_percentuale(2, totali.tmera, d.provage);
    sommeTotali(totali);
    // Under the supplier rules the charges are the excluded amounts of the summary rows in use,
    // replacing the figure sommeTotali set; the other sums are unchanged.
    if (d.regole_fornitore) {
        double spese = 0;
        for (int k = 0; k < totali.riepilogo.usate; ++k)
            spese = Arrotonda(2, spese + totali.riepilogo.righe[k].esclusi);
        totali.tspe = spese;
    }
}

// Works from refusals to questions to limits: a failed split payment check stops at once, a
// mismatch with the customer's setting can be accepted by the user, and a total too large for its
// field stops again. Nothing is written.
bool Controllo_totali_cliente(const Totali_ordine &totali, int split_cliente, const Tabella &testate)
{
    // A document's down payments are not refused here.
    QString rifiuto;
    if (Controllo_split_payment(totali.split_payment, totali.iva_normale, 0, totali.sconto_merce,
                                totali.iva_non_detraibile, rifiuto) != Rifiuto_split::nessuno) {
        Mostra_messaggio(rifiuto);
        return false;
    }
    if ((totali.split_payment && split_cliente != 1) || (totali.iva_normale && split_cliente == 1)) {
        const QString testo = totali.split_payment
                                  ? QStringLiteral("Documento con Iva Art. 17/TER DPR 633/72 (Split Payment)\n\nIl "
                                                   "Cliente non è impostato come soggetto con IVA Split Payment.")
                                  : QStringLiteral("Documento con Iva normale.\n\nIl Cliente è impostato come soggetto "
                                                   "con IVA Split Payment.");
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + testo +
                                QStringLiteral("\n\nSi è sicuri di confermare il documento ?"),
                            QStringLiteral("Documento"), 292) != Si)
            return false;
    }
    for (auto [campo, valore] :
         {std::pair{"TMER", totali.tmer}, std::pair{"TIMP", totali.timp}, std::pair{"TGEN", totali.tgen}}) {
        const int f = testate.FieldNum(campo);
        const int w = testate.FieldWidth(f), dec = testate.FieldDecimals(f);
        // Two places are kept back for the decimal point and the sign. A field 12 wide with 2
        // decimals gives 10^8, so 99999999.99 passes and 100000000.00 is refused; negative totals
        // meet the same limit.
        if (std::fabs(valore) >= std::pow(10.0, w - dec - 2)) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nValore troppo grande per il campo ") + QString::fromLatin1(campo) +
                QStringLiteral(" di ") + testate.TableName().section(QLatin1Char('.'), 0, 0).toUpper() +
                QStringLiteral(" : ") +
                Formatta_picture(valore, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}) +
                QStringLiteral("\n\nImpossibile proseguire."));
            return false;
        }
    }
    return true;
}

// Settles the number while the caller holds the counter's lock. A positive numero is checked as
// typed, anything else asks for the next free one. The counter itself is not written here:
// assegnato tells the caller that the number was generated. On refusal numero is unchanged and
// campo_errore names the field at fault.
bool Conferma_numero_cliente(Tabella &m, Tabella &testate, Parametri_numero_cliente &p)
{
    const char *contatore = p.contatore;
    const QDate &data = p.data;
    const QString &documento = p.documento, &campo_sigla = p.campo_sigla;
    int &numero = p.numero;
    bool &assegnato = p.assegnato;
    QString &campo_errore = p.campo_errore;
    m.GoTop();
    // The refresh comes before the counter is read, so that a number just issued by another
    // workstation is seen.
    m.Refresh();
    const int valore = m.GetLong(contatore);
    testate.Refresh();
    testate.SetOrder(1);
    assegnato = false;
    campo_errore = QStringLiteral("AE_NUMERO");
    if (numero > 0) {
        // A typed number, checked again under the counter's lock.
        if (testate.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + documento + QStringLiteral(" già presente in archivio"));
            return false;
        }
        // With the counter at 120, 118 can be used but 121 is refused: typing may fill a gap, not
        // run ahead of the counter.
        if (numero > valore) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° ") + documento +
                             QStringLiteral(" maggiore di quello esistente in tabella"));
            return false;
        }
        campo_errore.clear();
        return true;
    }
    int n = valore + 1;
    // Tests the counter before any search, with a message for each end of the range; without
    // limiti_contatore the same values are caught by the test after the search.
    if (p.limiti_contatore && (n < 1 || n > 999999)) {
        campo_errore = campo_sigla;
        Mostra_messaggio(n < 1 ? QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è "
                                                "inferiore o uguale a zero.\n\nImpossibile proseguire.")
                               : QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei documenti.\n"
                                                "Impossibile proseguire."));
        return false;
    }
    // Here the seek is on the number alone, so a generated number must be free under every date.
    // If all are taken the loop stops at 1000000 and the next test refuses it.
    while (n >= 1 && n <= 999999 && testate.Seek(Numero_con_spazi(n, 6)))
        ++n;
    if (n < 1 || n > 999999) {
        campo_errore = campo_sigla;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(n) +
                         QStringLiteral(") è inferiore o superiore al massimo consentito.\nImpossibile confermare il "
                                        "documento."));
        return false;
    }
    campo_errore.clear();
    numero = n;
    assegnato = true;
    return true;
}

} // namespace vorn
