/*
 * Loads lines into the buffer of a stock movement from three sources: the board's work table, a
 * customer quote and posted supplier delivery notes. A board or quote line with a master record is
 * appended and filled from that record, then overlaid with the source's values, and enters the
 * movement's totals last, once its amount and VAT code are final. Delivery note lines are instead
 * copied whole from the posted movement, without a stock check or repricing. Descriptive lines
 * stay out of the totals in the board and quote loaders. The loaders work on the movement's own
 * open tables, so record positions and index orders changed here are visible to the caller, and
 * some are put back. Their result counts buffer lines, headings included.
 */
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/righe_prelievo.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "platform/table/table_error.h"
#include <initializer_list>

namespace vorn {

namespace {

// A new line of the buffer for a code, filled from its master record; not
// yet in the totals.
bool nuovaRiga(Movimento_magazzino &m, const QString &tipo, const QString &codice)
{
    // The code is committed to the new line first, because Dati_articolo_riga takes no code and
    // works from the buffer's current line. On failure the line is deleted again, so callers can
    // simply go on to the next source line: nothing has reached the totals yet and nothing has to
    // be subtracted.
    Tabella &b = m.Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", tipo);
    b.ReplaceString("ARTICOLO", codice);
    b.Commit();
    if (m.Dati_articolo_riga(false))
        return true;
    b.Delete();
    b.Commit();
    return false;
}

// Last step for a line with an amount: IMPORTO and IVA must already hold their final values, since
// IMPIVA is derived from them here and the line is then added to the totals. Calling it twice on
// one line would count that line twice, and changing the amount afterwards would leave the totals
// behind.
void chiudi(Movimento_magazzino &m)
{
    Tabella &b = m.Buffer();
    b.ReplaceDouble("IMPIVA", Valore_ivato(m, b.GetDouble("IMPORTO"), b.GetTrimString("IVA")));
    b.Commit();
    m.Importo_dettaglio('+');
}

} // namespace

// Runs the shared availability check with the movement's causal sign and type and the stock, date
// and deposit settings of the loading. A missing date is passed as an empty string. False makes
// the callers here bring the line in with quantity 0 instead of dropping it.
bool Disponibile_prelievo(Movimento_magazzino &m, const Stato_prelievo &s, uint32_t articolo, double qta)
{
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Parametri_disponibilita p{.record_articolo = articolo,
                              .segno = Segno_causale(m),
                              .tipo_documento = m.causale.tipo,
                              .quantita = qta,
                              .data = s.data.isValid() ? s.data.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                              .controllo = s.controllo_giacenza,
                              .deposito = s.deposito,
                              .depositi = &m.Tabella_di(QStringLiteral("DEPOSITI"))};
    const bool ok = Controllo_disponibilita(articoli, m.Tabella_di(QStringLiteral("TAB_MAG")), p);
    // Puts ARTICOLI back on the article, wherever the check left the table.
    articoli.Go(articolo);
    return ok;
}

// Two flags steer the loading. With ricalcolo, prices and discounts come from the movement's own
// price list; without it they come from the board. With terminale, the rows are treated as read
// from a terminal, and their notes and units are not carried onto article lines. The result is 0
// also when the work table cannot be opened.
int Importa_lavagna_movimento(Movimento_magazzino &m, const Stato_prelievo &s)
{
    Tabella lav(QStringLiteral("_LAVDET"));
    if (!Apri_lavdet_in_attesa(lav))
        return 0;
    const QString tipo_mov = m.causale.tipo;
    const bool dettaglio = tipo_mov == u"V" || tipo_mov == u"J";
    bool ricalcolo = false, terminale = false;
    // For causal types S, V and J, novalori forces recalculation without a question. The marker in
    // the first row is then not read, so terminale stays false even on rows that carry one.
    if (s.novalori && (tipo_mov == u"S" || dettaglio)) {
        ricalcolo = true;
    } else {
        // The CODICE of the first row speaks for the whole table: "//" means terminal rows to be
        // repriced, "((" terminal rows whose price is kept, "XX" board values kept without asking.
        // Any other value, or an empty table, leads to the question.
        const QString marca = lav.Eof() ? QString() : lav.GetTrimString("CODICE");
        if (marca == u"//") {
            ricalcolo = terminale = true;
        } else if (marca == u"((") {
            terminale = true;
        } else if (marca != u"XX") {
            ricalcolo = Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vogliono ricalcolare in base alla "
                                                       "tipologia del movimento ed al\nlistino applicato il Prezzo e "
                                                       "gli Sconti ?"),
                                        QStringLiteral(" Import Lavagna "), 292) == ui::IDYES;
        }
    }
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &b = m.Buffer();
    // Units SM and OM survive on article lines only for a customer causal or types V and J.
    // Elsewhere they are blanked, and on miscellaneous and expense lines they are blanked in all
    // cases.
    const bool omaggi_ammessi = m.causale.cli_for == u"C" || dettaglio;
    int aggiunte = 0;
    for (lav.GoTop(); !lav.Eof(); lav.Skip(1)) {
        if (lav.GetInteger("SELEZIONA") != 1)
            continue;
        const QString tipo = lav.GetTrimString("TIPO").toUpper();
        const QString scritto = lav.GetTrimString("ARTICOLO"); // as the messages show it
        const QString codice = scritto.toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const QString desc_riga = lav.GetTrimString("DESC");
        QString um = Unita_prelievo(lav.GetString("UM"));
        const double prezzo = lav.GetDouble("PREZZO"), importo = lav.GetDouble("IMPORTO");
        double qta = lav.GetDouble("QTA");
        // The board's price, amount and discounts onto the new line.
        auto valoriLavagna = [&](double preiva) {
            // The VAT-inclusive price comes in as a parameter because the branches settle the VAT
            // code differently. The board's third discount lands in SCONTOLIST. The amount is
            // copied, so a line filled this way does not go through Calcola_importo_riga.
            b.ReplaceDouble("PREZZO", prezzo);
            b.ReplaceDouble("PREIVA", preiva);
            b.ReplaceDouble("IMPORTO", importo);
            b.ReplaceDouble("SCONTO1", lav.GetDouble("SCONTO1"));
            b.ReplaceDouble("SCONTO2", lav.GetDouble("SCONTO2"));
            b.ReplaceDouble("SCONTOLIST", lav.GetDouble("SCONTO3"));
        };
        if (tipo == u"A" && !codice.isEmpty()) {
            const uint32_t rec = Cerca_codice_prelievo(articoli, codice);
            // An unknown article is named to the user and skipped, while an unknown miscellaneous
            // code further down is skipped without a message.
            if (rec == 0) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + scritto + QStringLiteral(" / ") +
                                 desc_riga +
                                 QStringLiteral("\n\nCodice inesistente in archivio Articoli.\nCodice non importato."));
                continue;
            }
            // A part that fails the check still gets its line, with quantity 0: a row asking for 5
            // pieces arrives as 0, which leaves the article visible in the movement.
            if (!Disponibile_prelievo(m, s, rec, qta))
                qta = 0;
            if (!omaggi_ammessi && (um == u"SM" || um == u"OM"))
                um.clear();
            if (!nuovaRiga(m, QStringLiteral("A"), codice))
                continue;
            // Must follow nuovaRiga: for terminal rows that keep their price, the VAT code is the
            // one just filled in from the article, not the one in the work table.
            const QString iva = terminale && !ricalcolo ? b.GetTrimString("IVA") : lav.GetTrimString("IVA");
            const double preiva = Valore_ivato(m, prezzo, iva);
            b.ReplaceDouble("QTA", qta);
            // A terminal row replaces the article's description only when its own begins with
            // "||". The two bars are dropped and the rest is cut to 90 characters, so "||Filtro
            // olio" becomes "Filtro olio". Without the bars the description from the master record
            // stays.
            if (terminale) {
                if (desc_riga.startsWith(QStringLiteral("||")))
                    b.ReplaceString("DESC", desc_riga.mid(2).left(90));
            } else {
                b.ReplaceString("NOTE", lav.GetTrimString("NOTE"));
                b.ReplaceString("DESC", desc_riga);
            }
            // The terminal supplies price and quantity only. The discounts that nuovaRiga may have
            // filled in are cleared before the amount is worked out, otherwise they would reduce
            // the price that was read.
            if (!ricalcolo && terminale) {
                b.ReplaceDouble("PREZZO", prezzo);
                b.ReplaceDouble("PREIVA", preiva);
                for (const char *f : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
                    b.ReplaceDouble(f, 0);
                b.Commit();
                m.Calcola_importo_riga();
            } else if (!ricalcolo) {
                b.ReplaceString("UM", um);
                b.ReplaceString("IVA", iva);
                valoriLavagna(preiva);
            } else {
                // While recalculating, the price set by nuovaRiga wins. The board's price is
                // offered only when the list gave 0 and the board has a positive one: list 0 and
                // board 12.50 asks, list 10 and board 12.50 keeps 10 silently.
                if (b.GetDouble("PREZZO") == 0 && prezzo > 0 &&
                    Chiedi_conferma(
                        QStringLiteral("ATTENZIONE !\n\nArticolo : ") + scritto + QStringLiteral(" - ") +
                            b.GetTrimString("DESC") +
                            QStringLiteral("\n\nPrezzo/Costo in base al Listino : non specificato\nPrezzo "
                                           "in Lavagna : ") +
                            Formatta_picture(prezzo, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}) +
                            QStringLiteral("\n\nSi vuole riportare il prezzo impostato in Lavagna ?"),
                        QStringLiteral(" Import Lavagna "), 292) == ui::IDYES) {
                    b.ReplaceDouble("PREZZO", prezzo);
                    // Uses the VAT code already on the line, because this branch does not write
                    // the board's code to it.
                    b.ReplaceDouble("PREIVA", Valore_ivato(m, prezzo, b.GetTrimString("IVA")));
                }
                b.Commit();
                m.Calcola_importo_riga();
            }
            chiudi(m);
            ++aggiunte;
        } else if (tipo == u"V" && speciale == u".3") {
            // A descriptive line has neither quantity nor amount, so it bypasses chiudi and leaves
            // the totals alone.
            b.AppendBlank();
            b.ReplaceString("TIPO", tipo);
            b.ReplaceString("ARTICOLO", codice);
            b.ReplaceString("DESC", desc_riga);
            b.Commit();
            ++aggiunte;
        } else if (tipo == u"V" && (speciale == u".1" || speciale == u".5")) {
            // Expense lines have no master record to be repriced from, so they keep the board's
            // values even when ricalcolo is set. Their account comes from the settings, according
            // to the causal's partner type and the special code.
            const auto [mmcc, ssss] = Conto_spesa_prelievo(m.causale.cli_for, speciale);
            const QString iva = lav.GetTrimString("IVA");
            if (um == u"SM" || um == u"OM")
                um.clear();
            b.AppendBlank();
            b.ReplaceString("TIPO", tipo);
            b.ReplaceString("ARTICOLO", codice);
            b.ReplaceString("DESC", desc_riga);
            b.ReplaceString("UM", um);
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("QTA", qta);
            valoriLavagna(Valore_ivato(m, prezzo, iva));
            b.ReplaceDouble("MMCC_MERCI", mmcc);
            b.ReplaceDouble("SSSS_MERCI", ssss);
            b.ReplaceString("NOTE", lav.GetTrimString("NOTE"));
            b.Commit();
            chiudi(m);
            ++aggiunte;
        } else if (tipo == u"V" && !codice.isEmpty() &&
                   !QStringLiteral("|.2|.4|.6|.7|.8|.9|").contains(QLatin1Char('|') + speciale + QLatin1Char('|'))) {
            // The order of the tests matters: nuovaRiga appends to the buffer, so it runs only
            // once the code is known to be an ordinary one and is present in ARTVAR.
            if (!speciale.isEmpty() || Cerca_codice_prelievo(artvar, codice) == 0 ||
                !nuovaRiga(m, QStringLiteral("V"), codice))
                continue;
            if (um == u"SM" || um == u"OM")
                um.clear();
            b.ReplaceDouble("QTA", qta);
            b.ReplaceString("NOTE", lav.GetTrimString("NOTE"));
            b.ReplaceString("DESC", desc_riga);
            if (!ricalcolo) {
                const QString iva = lav.GetTrimString("IVA");
                b.ReplaceString("UM", um);
                b.ReplaceString("IVA", iva);
                valoriLavagna(Valore_ivato(m, prezzo, iva));
                b.Commit();
            } else {
                b.Commit();
                m.Calcola_importo_riga();
            }
            chiudi(m);
            ++aggiunte;
        }
    }
    // Empties the whole work table, including rows that were not selected or were skipped for an
    // unknown code. A second import therefore finds nothing to take twice.
    lav.Zap();
    lav.Close();
    return aggiunte;
}

// With tieni_se_chiusa, a result of 0 or less leaves the session's terminal as it was: with 3
// stored, the caption returned is still "T3". Without it the result is stored as it comes, so 0
// gives "T0".
QString Scegli_terminale_import(bool tieni_se_chiusa)
{
    const int scelto = Messaggio_pulsanti(
        QStringLiteral("ATTENZIONE !\n\nIMPOSTARE IL TERMINALE DA CUI IMPORTARE I DATI DA FILE."),
        QStringLiteral(" Terminale "),
        {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"), QStringLiteral("T5")});
    if (scelto > 0 || !tieni_se_chiusa)
        Sessione_corrente().Terminale_import = scelto;
    return Didascalia_terminale();
}

QString Didascalia_terminale(int terminale)
{
    return QStringLiteral("T") + QString::number(terminale);
}

QString Didascalia_terminale()
{
    return Didascalia_terminale(Sessione_corrente().Terminale_import);
}

// A movement without live lines simply takes over the quote's terms. Once it has lines, the header
// is not touched and the user only agrees to go on despite the differences: with discount 10 in
// the header and 15 in the quote, a Yes returns true and the header keeps 10. When con_pagamento
// is false, payment and payment discount are neither copied nor compared.
bool Condizioni_preventivo_accettate(Movimento_magazzino &m, const Condizioni_preventivo &q, bool con_pagamento)
{
    Testata_movimento &h = m.testata;
    if (m.Righe_vive() == 0) {
        if (con_pagamento) {
            h.pagamento = q.pagamento;
            h.scontopag = q.scontopag;
        }
        h.sconto1 = q.sconto1;
        h.sconto2 = q.sconto2;
        h.commessa = q.commessa;
        return true;
    }
    // Equal values pass without a question. The calls below are chained with &&, so the first No
    // ends the sequence and no further question appears.
    auto accetta = [](bool diverso, const char *testo) {
        return !diverso ||
               Chiedi_conferma(QString::fromUtf8(testo), QStringLiteral("Selezione Preventivo"), 292) == ui::IDYES;
    };
    return (!con_pagamento ||
            (accetta(q.pagamento != h.pagamento, "ATTENZIONE ! Il tipo di pagamento è diverso da quello selezionato "
                                                 "nel Documento. Accetti ?") &&
             accetta(q.scontopag != h.scontopag, "ATTENZIONE ! La % di sconto pagamento è diversa da quella "
                                                 "selezionata nel Documento. Accetti ?"))) &&
           accetta(q.sconto1 != h.sconto1,
                   "ATTENZIONE ! La % di sconto 1 è diversa da quella selezionata nel Documento. Accetti ?") &&
           accetta(q.sconto2 != h.sconto2,
                   "ATTENZIONE ! La % di sconto 2 è diversa da quella selezionata nel Documento. Accetti ?") &&
           accetta(q.commessa != h.commessa,
                   "ATTENZIONE ! Il n° commessa è diverso da quello selezionato nel Documento. Accetti ?");
}

// False covers a No, a record number outside the table and a lock that was not obtained; the
// caller cannot tell them apart. In those cases the quote's state is left unchanged.
bool Conferma_stato_preventivo(Tabella &preventi, uint32_t record)
{
    // Yes/No, question icon, Yes preselected.
    if (Chiedi_conferma(QStringLiteral("ATTENZIONIE !\n\nMODIFICA STATO PREVENTIVO\n\nImpostare lo Stato Preventivo a "
                                       "CONFERMATO ?"),
                        QStringLiteral(" Preventivi "), 36) != ui::IDYES)
        return false;
    if (record == 0 || record > preventi.RecCount() || !Blocca_record(preventi, record))
        return false;
    // The write happens under the lock, and Commit comes before Unlock so that another user cannot
    // take the record while the new state is still unwritten.
    preventi.Go(record);
    preventi.ReplaceString("STATO", QStringLiteral("C"));
    preventi.Commit();
    preventi.Unlock(0);
    return true;
}

// Walks the quote's lines, found by number and date, and carries over those it can place in the
// movement. Prices and discounts are the quote's, while article amounts are worked out again. The
// result is 0 when the quote tables cannot be opened.
int Preleva_preventivo(Movimento_magazzino &m, const Stato_prelievo &s, const Condizioni_preventivo &q)
{
    Tabella righe(QStringLiteral("PREVEMOV"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&righe}, {QStringLiteral("PREVEMOV")}, catalogo, true))
        return 0;
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &b = m.Buffer();
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    const auto [carusa, escausa] = Leggi_iva_margine(tab_mag);
    int aggiunte = 0;
    Prima_riga_documento(righe, q.numero, q.data);
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == q.numero && righe.GetDate("DATA") == q.data; righe.Skip(1)) {
        const QString tipo = righe.GetTrimString("TIPO").toUpper();
        const QString codice = righe.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = righe.GetTrimString("UM").toUpper();
        QString iva = righe.GetTrimString("IVA").toUpper();
        // The code is blanked before the VAT-inclusive values are computed, so PREIVA and IMPIVA
        // agree with the empty VAT code written on the new line.
        if ((tipo == u"A" || tipo == u"V") && !iva.isEmpty() && (iva == carusa || iva == escausa))
            iva.clear();
        const double prezzo = righe.GetDouble("PREZZO");
        double qta = righe.GetDouble("QTA");
        const double preiva = Valore_ivato(m, prezzo, iva);
        uint32_t rec = 0;
        int tipocodice = 0, tipoinp = 0;
        // Codes .1, .2, .3 and .5 are not looked up, so rec stays 0 for them; the branches for .3,
        // .1 and .5 below rely on that.
        const bool cercato = !codice.isEmpty() &&
                             !QStringLiteral("|.1|.2|.3|.5|").contains(QLatin1Char('|') + speciale + QLatin1Char('|'));
        if (cercato && tipo == u"A") {
            rec = Cerca_codice_prelievo(articoli, codice);
        } else if (cercato && tipo == u"V") {
            rec = Cerca_vario_prelievo(artvar, codice, tipocodice, tipoinp);
        }
        // Marks lines whose amount is taken from the quote instead of being worked out:
        // miscellaneous codes with both TIPOCODICE and TIPOINP at 1, and special codes.
        const bool per_importo = (tipocodice == 1 && tipoinp == 1) || !speciale.isEmpty();
        const double importo = per_importo ? righe.GetDouble("IMPORTO") : 0;
        const double impiva = per_importo ? Valore_ivato(m, importo, iva) : 0;
        // A quantity above 0 is normally required. Exempt are .1, .3, .5 and the miscellaneous
        // codes entered by amount: an article with quantity 0 is left out, while an amount-only
        // code with quantity 0 is taken. The test uses the quote's own quantity, before the stock
        // check can set it to 0.
        const bool preso = (tipo == u"A" || tipo == u"V" || (tipo.isEmpty() && speciale == u".3")) &&
                           (qta > 0 || speciale == u".1" || speciale == u".3" || speciale == u".5" ||
                            (tipocodice == 1 && tipoinp == 1));
        if (!preso)
            continue;
        // The heading with the quote's number and date is written just before the first eligible
        // line, so a quote with no eligible lines adds nothing. It is counted too: three lines
        // carried over return 4.
        if (aggiunte == 0) {
            b.AppendBlank();
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            b.ReplaceString("DESC", QStringLiteral("Offerta n. ") + QString::number(q.numero) +
                                        QStringLiteral(" del ") + q.data.toString(QStringLiteral("dd.MM.yyyy")));
            b.Commit();
            ++aggiunte;
        }
        const QString desc = righe.GetTrimString("DESC");
        // The quote line's values on the new line, with its fields copiati.
        const auto valori = [&](std::initializer_list<const char *> copiati) {
            // Overwrites what nuovaRiga filled in from the master record, so it has to run after
            // it. The fields named in copiati must exist under the same name in both PREVEMOV and
            // the buffer.
            b.ReplaceString("DESC", desc);
            b.ReplaceString("UM", um);
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("QTA", qta);
            b.ReplaceDouble("PREZZO", prezzo);
            b.ReplaceDouble("PREIVA", preiva);
            for (const char *f : copiati)
                b.ReplaceDouble(f, righe.GetDouble(f));
        };
        if (tipo == u"A" && rec) {
            // The quote's amount is not carried over for articles. The quantity may have dropped
            // to 0 here, and Calcola_importo_riga has to derive the amount from what the line
            // finally holds.
            if (!Disponibile_prelievo(m, s, rec, qta))
                qta = 0;
            if (!nuovaRiga(m, QStringLiteral("A"), codice))
                continue;
            valori({"SCONTO1", "SCONTO2", "SCONTOLIST", "COLORE", "TAGLIA"});
            if (s.lotto_da_preventivo)
                b.ReplaceString("NLOTTO", righe.GetTrimString("NLOTTO"));
            b.Commit();
            m.Calcola_importo_riga();
            chiudi(m);
        } else if (tipo == u"V" && rec && speciale.isEmpty()) {
            if (!nuovaRiga(m, QStringLiteral("V"), codice))
                continue;
            valori({"SCONTO1", "SCONTO2", "SCONTOLIST"});
            // For a code entered by amount this is the quote's figure and it stays. For the others
            // it is 0 and is replaced by the calculation that follows, which is why that call is
            // skipped when per_importo is set.
            b.ReplaceDouble("IMPORTO", importo);
            b.Commit();
            if (!per_importo)
                m.Calcola_importo_riga();
            chiudi(m);
        } else if ((tipo == u"V" || tipo.isEmpty()) && !rec && speciale == u".3") {
            // A descriptive quote line may have no type; in the movement it is stored as V, like
            // the heading.
            b.AppendBlank();
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            b.ReplaceString("DESC", desc);
            b.Commit();
        } else if (tipo == u"V" && !rec && (speciale == u".1" || speciale == u".5")) {
            // The account is sought as for a customer, whatever the movement's causal says. IMPIVA
            // is already computed for this line, so it is added to the totals directly instead of
            // through chiudi.
            const auto [mmcc, ssss] = Conto_spesa_prelievo(QStringLiteral("C"), speciale);
            b.AppendBlank();
            b.ReplaceString("TIPO", tipo);
            b.ReplaceString("ARTICOLO", codice);
            b.ReplaceString("DESC", desc);
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("IMPORTO", importo);
            b.ReplaceDouble("IMPIVA", impiva);
            b.ReplaceDouble("MMCC_MERCI", mmcc);
            b.ReplaceDouble("SSSS_MERCI", ssss);
            b.Commit();
            m.Importo_dettaglio('+');
        } else {
            continue;
        }
        ++aggiunte;
    }
    righe.Close();
    return aggiunte;
}

// The letters form a fixed string that Elenca_DDT_fornitore compares as a whole with the
// movement's tipi_riga, so their order matters as much as their presence. V is part of each
// result.
QString Tipi_righe_causale(const QString &selartico)
{
    const QString s = Selezione_articoli_causale(selartico);
    return s == u"A" ? QStringLiteral("AV") : s == u"M" ? QStringLiteral("MV") : QStringLiteral("AMV");
}

// Lists the partner's movements that can be taken as delivery notes, in index order. NUMFAT and
// DATFAT are handed on but not filtered, so a note that already carries an invoice reference is
// listed too.
std::vector<DDT_fornitore> Elenca_DDT_fornitore(Movimento_magazzino &m)
{
    std::vector<DDT_fornitore> elenco;
    Tabella &movmag = m.Tabella_di(QStringLiteral("MOVMAG"));
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    causali.Refresh();
    const uint32_t n_causali = causali.RecCount();
    // The movement's own kinds are its causal's ("M" for used vehicles).
    const QString tipi = m.causale.tipi_riga;
    const int mmcc = m.testata.mmcc, ssss = m.testata.ssss;
    movmag.Refresh();
    // MOVMAG belongs to the movement, so its index order is saved here and restored after the
    // scan.
    const int ordine = movmag.IndexOrd();
    movmag.SetOrder(4);
    // The soft seek stops at the next key when the partner has no such movement, and the loop
    // condition then ends the scan at once. It is switched off again so that later seeks on this
    // table are exact.
    movmag.SetSoftSeek(true);
    movmag.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + QStringLiteral("C"));
    movmag.SetSoftSeek(false);
    for (; !movmag.Eof() && movmag.GetInteger("MMCC") == mmcc && movmag.GetInteger("SSSS") == ssss &&
           movmag.GetTrimString("TIPO").toUpper() == u"C";
         movmag.Skip(1)) {
        DDT_fornitore d;
        d.record = movmag.RecNo();
        d.n_document = movmag.GetInteger("N_DOCUMENT");
        d.data_doc = movmag.GetDate("DATA_DOC");
        d.n_registra = movmag.GetInteger("N_REGISTRA");
        d.data_reg = movmag.GetDate("DATA_REG");
        d.numfat = movmag.GetInteger("NUMFAT");
        d.datfat = movmag.GetDate("DATFAT");
        const int causale = movmag.GetInteger("CAUSALE");
        // The causal number is used as a record number in CAUSAMAG, so it must lie between 1 and
        // the record count before Go: with 40 causals, a movement with causal 41 is skipped.
        // Movements lacking a document or registration number or date are skipped as well.
        if (d.n_document <= 0 || !d.data_doc.isValid() || d.n_registra <= 0 || !d.data_reg.isValid() || causale < 1 ||
            uint32_t(causale) > n_causali)
            continue;
        causali.Go(uint32_t(causale));
        // Accepted are supplier causals that raise stock, have CAR_VALORE empty and allow exactly
        // the same kinds of line as the current movement.
        if (causali.IsDeleted() || causali.GetTrimString("CLI_FOR").toUpper() != u"F" ||
            causali.GetTrimString("GIACENZA") != u"+" || !causali.GetTrimString("CAR_VALORE").isEmpty() ||
            Tipi_righe_causale(causali.GetString("SELARTICO")) != tipi)
            continue;
        elenco.push_back(d);
    }
    movmag.SetOrder(ordine);
    // The scan moved CAUSAMAG, so it goes back to the movement's own causal, when that number is a
    // valid record.
    if (m.causale.codice > 0 && uint32_t(m.causale.codice) <= n_causali)
        causali.Go(uint32_t(m.causale.codice));
    return elenco;
}

// Copies the lines of each chosen MOVMAG record under a heading of its own and, with riferimento,
// writes the invoice number and date back onto the note. The invoice details come from the
// movement's header, so they must be filled in before the call.
int Preleva_DDT(Movimento_magazzino &m, const std::vector<uint32_t> &scelti, bool riferimento)
{
    Tabella &movmag = m.Tabella_di(QStringLiteral("MOVMAG"));
    Tabella &movdet = m.Tabella_di(QStringLiteral("MOVDET"));
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mezzi = m.Tabella_di(QStringLiteral("MEZZI"));
    Tabella &mezzitel = m.Tabella_di(QStringLiteral("MEZZITEL"));
    Tabella &artvar = m.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &depositi = m.Tabella_di(QStringLiteral("DEPOSITI"));
    Tabella &tab_mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    Tabella &b = m.Buffer();
    tab_mag.Refresh();
    tab_mag.GoTop();
    // A setting counts as on only if TAB_MAG has a record, the field exists in it and holds "S";
    // the field is checked first because it may be absent from the table.
    const auto si = [&](const char *f) {
        return !tab_mag.Eof() && tab_mag.FieldNum(f) > 0 && tab_mag.GetTrimString(f).toUpper() == u"S";
    };
    const bool con_depositi = si("DEPOSITI") || si("COLORI") || si("TAGLIE");
    const int fattura = m.testata.n_document;
    const QDate data_fattura = m.testata.data_doc;
    movdet.Refresh();
    movmag.Refresh();
    int aggiunte = 0;
    for (const uint32_t rec : scelti) {
        if (rec == 0 || rec > movmag.RecCount())
            continue;
        movmag.Go(rec);
        const int n = movmag.GetInteger("N_REGISTRA");
        const QDate data = movmag.GetDate("DATA_REG");
        const int n_doc = movmag.GetInteger("N_DOCUMENT");
        const QDate data_doc = movmag.GetDate("DATA_DOC");
        int da_questo = 0;
        const int ordine = movdet.IndexOrd();
        Prima_riga_documento(movdet, n, data);
        for (; !movdet.Eof() && movdet.GetInteger("N_REGISTRA") == n && movdet.GetDate("DATA_REG") == data;
             movdet.Skip(1)) {
            const QString tipo = movdet.GetTrimString("TIPO").toUpper();
            const QString codice = movdet.GetTrimString("ARTICOLO").toUpper();
            const QString telaio = movdet.GetTrimString("TELAIO").toUpper();
            const QString speciale = Codice_riga_speciale(codice);
            const QString iva = movdet.GetTrimString("IVA");
            // The line's own record number in MOVDET, kept for PUNTA so that the buffer line can
            // be traced back to the posted line it came from.
            const uint32_t riga = movdet.RecNo();
            QString gruppo, classe;
            uint32_t rec_art = 0, rec_tel = 0;
            int tipocodice = 0, tipoinp = 0, depart = 0;
            if (!codice.isEmpty() &&
                !QStringLiteral("|.1|.2|.3|.4|.5|.6|.9|").contains(QLatin1Char('|') + speciale + QLatin1Char('|'))) {
                if (tipo == u"A" || tipo == u"M") {
                    Tabella &t = tipo == u"A" ? articoli : mezzi;
                    rec_art = Cerca_codice_prelievo(t, codice);
                    // The search leaves the table on the record it found, and GRUPPO and CLASSE
                    // are read from that position. When the code is not found the line is still
                    // taken, with both blank and record number 0.
                    if (rec_art) {
                        gruppo = t.GetTrimString("GRUPPO").toUpper();
                        classe = t.GetTrimString("CLASSE").toUpper();
                        if (con_depositi)
                            depart = std::max(0, Trova_deposito(tipo, codice, &depositi));
                    }
                    if (tipo == u"M")
                        rec_tel = Cerca_telaio_prelievo(mezzitel, codice, telaio);
                } else if (tipo == u"V") {
                    rec_art = Cerca_vario_prelievo(artvar, codice, tipocodice, tipoinp);
                }
            }
            // Written with the first line only, so a note without lines gets no heading and,
            // further down, no invoice reference.
            if (da_questo == 0) {
                b.AppendBlank();
                b.ReplaceString("TIPO", QStringLiteral("V"));
                b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
                b.ReplaceString("DESC", QStringLiteral("DDT N. ") + QString::number(n_doc) + QStringLiteral(" del ") +
                                            data_doc.toString(QStringLiteral("dd.MM.yyyy")));
                b.Commit();
                ++aggiunte;
            }
            b.AppendBlank();
            b.Commit();
            // The copy comes first and the fields worked out here follow, so that it cannot
            // overwrite them. The fields ending in PRE start out equal to their current
            // counterparts.
            Copia_record(b, movdet);
            b.ReplaceString("GRUPPO", gruppo);
            if (b.FieldNum("CLASSE") > 0)
                b.ReplaceString("CLASSE", classe);
            b.ReplaceDouble("RECART", rec_art);
            b.ReplaceDouble("RECARTPRE", rec_art);
            b.ReplaceDouble("RECTEL", rec_tel);
            b.ReplaceDouble("RECTELPRE", rec_tel);
            b.ReplaceString("TIPOPRE", tipo);
            b.ReplaceDouble("TIPOCODICE", tipocodice);
            b.ReplaceDouble("TIPOINP", tipoinp);
            b.ReplaceDouble("DEPART", depart);
            b.ReplaceDouble("DEPARTPRE", depart);
            b.ReplaceDouble("PUNTA", riga);
            // The VAT-inclusive price and amount are derived from the posted values, and IMPIVA
            // must be on the line before Importo_dettaglio adds it to the totals.
            b.ReplaceDouble("PREIVA", Valore_ivato(m, movdet.GetDouble("PREZZO"), iva));
            b.ReplaceDouble("IMPIVA", Valore_ivato(m, movdet.GetDouble("IMPORTO"), iva));
            b.Commit();
            m.Importo_dettaglio('+');
            ++da_questo;
            ++aggiunte;
        }
        movdet.SetOrder(ordine);
        if (!riferimento || da_questo == 0)
            continue;
        movmag.Go(rec);
        // A note locked by another user does not undo the loading: its lines stay in the buffer,
        // only the invoice reference is left out, and the message tells the user to enter it by
        // hand.
        if (!movmag.Rlock(rec)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Movimento n° ") + QString::number(n) +
                             QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy")) +
                             QStringLiteral("\nrelativo al Documento del Trasporto è bloccato da altro utente.\n\nIl "
                                            "riporto del riferimento Fattura deve essere aggiornato manualmente."));
            continue;
        }
        movmag.Go(rec);
        movmag.ReplaceDouble("NUMFAT", fattura);
        movmag.ReplaceDate("DATFAT", data_fattura);
        movmag.Commit();
        if (Sessione_corrente().Modo_scrittura_ditta == 1)
            movmag.Go(rec);
        movmag.Unlock(rec);
    }
    return aggiunte;
}

// For a customer, .1 has its own account and any other code gets the second pair; a supplier has a
// single pair whatever the code. The result is {0, 0} when TAB_AGG cannot be opened or is empty,
// or when the partner type is neither C nor F.
std::pair<int, int> Conto_spesa_prelievo(const QString &cli_for, const QString &speciale)
{
    Tabella agg(QStringLiteral("TAB_AGG"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&agg}, {QStringLiteral("TAB_AGG")}, catalogo, true))
        return {0, 0};
    agg.GoTop();
    if (agg.Eof())
        return {0, 0};
    if (cli_for == u"C")
        return speciale == u".1" ? std::pair{agg.GetInteger("TA_MCSPEVA"), agg.GetInteger("TA_SSSPEVA")}
                                 : std::pair{agg.GetInteger("TA_MCSPALT"), agg.GetInteger("TA_SSSPALT")};
    if (cli_for == u"F")
        return {agg.GetInteger("TA_MCSPVPA"), agg.GetInteger("TA_SSSPVPA")};
    return {0, 0};
}

// Only .2 takes its account from TAB_MAG, without regard to the partner type; other codes go to
// Conto_spesa_prelievo. For .2 the caller's table is moved to its first record, and an empty table
// gives {0, 0}.
std::pair<int, int> Conto_merci_spesa(Tabella &tab_mag, const QString &cli_for, const QString &speciale)
{
    if (speciale != u".2")
        return Conto_spesa_prelievo(cli_for, speciale);
    tab_mag.Refresh();
    tab_mag.GoTop();
    if (tab_mag.Eof())
        return {0, 0};
    return {tab_mag.GetInteger("MMCC_VEN2"), tab_mag.GetInteger("SSSS_VEN2")};
}

} // namespace vorn
