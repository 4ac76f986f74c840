/*
 * Appends the lines of a customer quote to a document's line buffer, and lets the user choose that
 * quote and accept how its header differs from the document's. Righe_caricamento carries the
 * append: a row is created, filled and then posted, and its amount enters the running totals only
 * when it is posted. Preleva_righe_preventivo drives it through the Documento_prelievo_ordini
 * callbacks, which all work on the buffer's current row, so the buffer's position is shared state
 * throughout. The choice and header functions do not touch the buffer; they report through their
 * return value and leave their tables on the records they examined.
 */
#include "lib/registrazioni/righe_caricamento.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_prelievo.h"

#include <QDate>

namespace vorn {

// Keeps a reference to the buffer, not a copy, so the table must outlive this object. Both
// callbacks are expected to act on that same buffer's current row.
Righe_caricamento::Righe_caricamento(Tabella &b, std::function<bool()> dati_articolo,
                                     std::function<void(char)> importo_dettaglio)
    : buffer(b), m_dati(std::move(dati_articolo)), m_importo(std::move(importo_dettaglio))
{
}

// Leaves the buffer on the new row so that the caller can write its fields directly. No totals are
// touched here: a row that carries an amount needs Registra afterwards.
void Righe_caricamento::Semplice(const QString &tipo, const QString &codice)
{
    buffer.AppendBlank();
    buffer.ReplaceString("TIPO", tipo);
    buffer.ReplaceString("ARTICOLO", codice);
    buffer.Commit();
}

// The record number is kept because the document's lookup may leave the buffer elsewhere. On
// success the buffer is back on the new row and the row counts for nothing in the totals, so the
// caller can overwrite quantity and price before Registra adds the final amount once.
bool Righe_caricamento::Nuova(const QString &tipo, const QString &codice)
{
    Semplice(tipo, codice);
    const uint32_t riga = buffer.RecNo();
    if (m_dati()) {
        buffer.Go(riga);
        if (!buffer.GetTrimString("ARTICOLO").isEmpty()) {
            // The amount must leave the totals while the row still holds the values it was added
            // with. After the overwrite a different figure would be subtracted: a row added at 100
            // and rewritten to 80 would leave 20 behind.
            if (dati_nei_totali) {
                m_importo('-');
                buffer.Go(riga);
            }
            return true;
        }
    }
    // Reached both when the lookup refuses the code and when it succeeds but leaves ARTICOLO
    // blank. The buffer is put back on the new row first, so that no other line is deleted.
    buffer.Go(riga);
    buffer.Delete();
    buffer.Commit();
    return false;
}

// The row is written before the totals callback runs, and the buffer is set on it both before and
// after, so the callback reads this row and the caller carries on from it.
void Righe_caricamento::Registra()
{
    const uint32_t riga = buffer.RecNo();
    buffer.Commit();
    buffer.Go(riga);
    m_importo('+');
    buffer.Go(riga);
}

void Righe_caricamento::Registra_senza_importo()
{
    buffer.Commit();
}

bool Apri_righe_preventivi(Tabella &prevemov)
{
    prevemov.Imposta_nome(QStringLiteral("PREVEMOV"));
    Tabella catalogo(QStringLiteral("TABM2"));
    return Apri_archivi(false, {&prevemov}, {QStringLiteral("PREVEMOV")}, catalogo, true);
}

int Preleva_righe_preventivo(Documento_prelievo_ordini &d, const Stato_prelievo &s, int numero, const QDate &data,
                             Tabella *prevemov)
{
    Tabella propria(QStringLiteral("PREVEMOV"));
    // Opens its own table only when the caller passed none. A table passed in is moved by the loop
    // and is not put back where it was.
    if (!prevemov && !Apri_righe_preventivi(propria))
        return 0;
    Tabella &righe = prevemov ? *prevemov : propria;
    Tabella &b = d.Buffer();
    Tabella &articoli = d.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = d.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &tab_mag = d.Tabella_di(QStringLiteral("TAB_MAG"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    // The settings come from the first record of TAB_MAG. With an empty table the two VAT codes
    // are blank and the accounts are 0.
    const QString carusa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESECARUSA").toUpper();
    const QString escausa = tab_mag.Eof() ? QString() : tab_mag.GetTrimString("ESESCAUSA").toUpper();
    const int conto_merci[2] = {tab_mag.Eof() ? 0 : tab_mag.GetInteger("MMCC_VEN2"),
                                tab_mag.Eof() ? 0 : tab_mag.GetInteger("SSSS_VEN2")};
    const Causale_prelievo c = d.Causale();
    Righe_caricamento nuove(
        b, [&d] { return d.Dati_articolo_riga(false); }, [&d](char segno) { d.Importo_dettaglio(segno); });
    int aggiunte = 0;
    Prima_riga_documento(righe, numero, data);
    // Stops at the first row with another number or date, so it relies on the quote's rows being
    // contiguous in the order Prima_riga_documento leaves active.
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == numero && righe.GetDate("DATA") == data; righe.Skip(1)) {
        const QString tipo = righe.GetTrimString("TIPO").toUpper();
        const QString codice = righe.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = Unita_prelievo(righe.GetString("UM")).trimmed();
        // An article or miscellaneous line whose VAT code equals ESECARUSA or ESESCAUSA reaches
        // Iva_riga blank, so the document chooses the code without it.
        QString iva = righe.GetTrimString("IVA").toUpper();
        if ((tipo == u"A" || tipo == u"V") && !iva.isEmpty() && (iva == carusa || iva == escausa))
            iva.clear();
        iva = d.Iva_riga(iva);
        double qta = righe.GetDouble("QTA");
        uint32_t rec = 0;
        int tipocodice = 0, tipoinp = 0;
        // Special codes have no record to look up, so rec stays 0 for them; the branches below use
        // rec to tell them from real articles and miscellaneous codes.
        if (!codice.isEmpty() && !Speciale_tra(speciale, "|.1|.2|.3|.5|")) {
            if (tipo == u"A") {
                rec = Cerca_codice_prelievo(articoli, codice);
            } else if (tipo == u"V") {
                rec = Cerca_vario_prelievo(artvar, codice, tipocodice, tipoinp);
            }
        }
        // Tells lines that bring their amount from the quote from those whose amount is
        // calculated. A miscellaneous code with tipocodice 1 and tipoinp 1, QTA 0 and IMPORTO 50
        // is taken and keeps 50; with tipoinp 0 and QTA 2, importo is 0 here and
        // Calcola_importo_riga works it out later.
        const bool per_importo = (tipocodice == 1 && tipoinp == 1) || !speciale.isEmpty();
        const double importo = per_importo ? righe.GetDouble("IMPORTO") : 0;
        // A quantity above zero is required except for charges, descriptions and amount-only
        // codes. An article with QTA 0 is skipped, while a ".1" charge with QTA 0 passes. A blank
        // kind is accepted only for ".3".
        const bool preso = (tipo == u"A" || tipo == u"V" || (tipo.isEmpty() && speciale == u".3")) &&
                           (qta > 0 || Speciale_tra(speciale, "|.1|.3|.5|") || (tipocodice == 1 && tipoinp == 1));
        if (!preso)
            continue;
        // The heading waits for the first accepted row, so a quote with nothing to take adds no
        // line and the result is 0.
        if (aggiunte == 0) {
            nuove.Semplice(QStringLiteral("V"), QStringLiteral(".3"));
            b.ReplaceString("DESC", QStringLiteral("Offerta n. ") + QString::number(numero) + QStringLiteral(" del ") +
                                        Data_testo(data));
            nuove.Registra_senza_importo();
            ++aggiunte;
        }
        const QString desc = righe.GetTrimString("DESC");
        // Captures by reference, so it writes the values held when it is called, not when it is
        // defined. A quantity set to 0 by the availability check below is therefore the one
        // stored.
        auto valori = [&] {
            b.ReplaceString("DESC", desc);
            b.ReplaceString("UM", um);
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("QTA", qta);
            b.ReplaceDouble("PREZZO", righe.GetDouble("PREZZO"));
            for (const char *f : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
                b.ReplaceDouble(f, righe.GetDouble(f));
        };
        if (tipo == u"A" && rec) {
            Parametri_disponibilita p{.record_articolo = rec,
                                      .segno = c.segno,
                                      .tipo_documento = c.tipo,
                                      .quantita = qta,
                                      .data = Data_testo(s.data),
                                      .controllo = s.controllo_giacenza,
                                      .deposito = s.deposito,
                                      .depositi = &d.Tabella_di(QStringLiteral("DEPOSITI"))};
            // Runs only for a causal with sign "-". With QTA 5 refused, the line comes in with 0
            // where Azzera_non_disponibile is true and with 5 where it is false.
            if (c.segno == u"-" && !Controllo_disponibilita(articoli, tab_mag, p) && d.Azzera_non_disponibile())
                qta = 0;
            if (!nuove.Nuova(QStringLiteral("A"), codice))
                continue;
            // Must follow Nuova, whose lookup fills the row from the article record; in the other
            // order the quote's description, price and discounts could be overwritten.
            valori();
            for (const char *f : {"PROVV", "COLORE", "TAGLIA"})
                b.ReplaceDouble(f, righe.GetDouble(f));
            if (s.lotto_da_preventivo)
                b.ReplaceString("NLOTTO", righe.GetTrimString("NLOTTO"));
            d.Completa_riga(righe, tipo, 0, iva);
            b.Commit();
            // The amount is calculated after the quote's values are in the row and before Registra
            // adds it to the totals.
            d.Calcola_importo_riga();
            nuove.Registra();
        } else if (tipo == u"V" && rec && speciale.isEmpty()) {
            if (!nuove.Nuova(QStringLiteral("V"), codice))
                continue;
            valori();
            b.ReplaceDouble("IMPORTO", importo);
            d.Completa_riga(righe, tipo, importo, iva);
            b.Commit();
            // An amount taken from the quote is left as written; recalculating could replace it
            // with one derived from quantity and price.
            if (!per_importo)
                d.Calcola_importo_riga();
            nuove.Registra();
        } else if (!rec && speciale == u".3") {
            nuove.Semplice(QStringLiteral("V"), QStringLiteral(".3"));
            b.ReplaceString("DESC", desc);
            nuove.Registra_senza_importo();
        } else if (tipo == u"V" && !rec && speciale == u".2" && d.Righe_merce()) {
            // Added with Semplice because there is no record to fill it from, so the accounts are
            // written here from the TAB_MAG settings. Its amount is still calculated from quantity
            // and price.
            nuove.Semplice(tipo, codice);
            valori();
            b.ReplaceDouble("MMCC_MERCI", conto_merci[0]);
            b.ReplaceDouble("SSSS_MERCI", conto_merci[1]);
            b.Commit();
            d.Calcola_importo_riga();
            nuove.Registra();
        } else if (tipo == u"V" && !rec && (speciale == u".1" || speciale == u".5")) {
            // Charges take their account from the causal's party kind and the special code. Their
            // amount is the quote's IMPORTO, with no calculation.
            const auto [mmcc, ssss] = Conto_spesa_prelievo(c.cli_for, speciale);
            nuove.Semplice(tipo, codice);
            b.ReplaceString("DESC", desc);
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble("IMPORTO", importo);
            b.ReplaceDouble("MMCC_MERCI", mmcc);
            b.ReplaceDouble("SSSS_MERCI", ssss);
            d.Completa_riga(righe, tipo, importo, iva);
            nuove.Registra();
        } else {
            // Rows that match no branch, such as an article whose code was not found, are dropped
            // without being counted.
            continue;
        }
        ++aggiunte;
    }
    return aggiunte;
}

// Returns the header's record number and leaves preventi on that record. The table is opened only
// if closed, and it stays open for the caller.
uint32_t Scegli_preventivo(Tabella &preventi, Tabella &clienti, int mmcc, int ssss, bool offcon,
                           const std::function<void()> &prima_della_lista)
{
    if (!preventi.IsOpen()) {
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&preventi}, {QStringLiteral("PREVENTI")}, catalogo, true))
            return 0;
    }
    QString stati = QStringLiteral(" A");
    if (offcon) {
        const int scelta = Messaggio_pulsanti(QStringLiteral("SELEZIONE PREVENTIVI"), QStringLiteral(" Preventivi "),
                                              {QStringLiteral("Aperti"), QStringLiteral("Confermati"),
                                               QStringLiteral("Sospesi"), QStringLiteral("Tutti")});
        // The leading blank in each value lets quotes with a blank state through. Any answer other
        // than 1, 2 or 3 empties the string, which removes the state condition.
        stati = scelta == 2   ? QStringLiteral(" C")
                : scelta == 3 ? QStringLiteral(" S")
                : scelta == 1 ? stati
                              : QString();
    }
    // The party's numbers are the header's own, never typed text.
    QString xbase = QStringLiteral("MMCC=%1 .AND. SSSS=%2").arg(mmcc).arg(ssss);
    // The same condition in SQL form; the two strings must change together. For confirmed quotes
    // they test UPPER(STATO) $ " C" and UPPER(STATO) IN ('', 'C').
    QString sql = QStringLiteral("MMCC=%1 AND SSSS=%2").arg(mmcc).arg(ssss);
    if (!stati.isEmpty()) {
        xbase += QStringLiteral(" .AND. UPPER(STATO) $ \"") + stati + QStringLiteral("\"");
        sql += QStringLiteral(" AND (UPPER(STATO) IN ('', '") + stati.trimmed() + QStringLiteral("'))");
    }
    // Runs after the state question and not at all when the table cannot be opened.
    if (prima_della_lista)
        prima_della_lista();
    const int scelto = Apri_lista_preventivi_clienti(preventi, &clienti, 2, false, xbase, sql);
    preventi.SetOrder(1);
    if (scelto <= 0 || uint32_t(scelto) > preventi.RecCount())
        return 0;
    preventi.Go(uint32_t(scelto));
    // The list is only a view: the choice is checked again.
    if (preventi.GetInteger("NUMERO") <= 0 || preventi.GetInteger("MMCC") != mmcc ||
        preventi.GetInteger("SSSS") != ssss)
        return 0;
    return uint32_t(scelto);
}

bool Confronta_testata_documento(Tabella &t, const Testata_confronto &d, const QString &titolo)
{
    // Asks only when the values differ; an equal field counts as accepted.
    auto accetta = [&](bool diverso, const char *testo) {
        return !diverso || Chiedi_conferma(QString::fromUtf8(testo), titolo, 292) == ui::IDYES;
    };
    // Removes trailing blanks only, so leading ones still count as a difference. The three parts
    // are joined without a separator, and the document's destinazione must be built the same way
    // to compare equal.
    auto maiuscolo = [&](const char *campo) {
        QString s = t.GetString(campo).toUpper();
        while (s.endsWith(u' '))
            s.chop(1);
        return s;
    };
    const QString destinazione = maiuscolo("DESTI_CONS") + maiuscolo("INDIR_CONS") + maiuscolo("CAPLO_CONS");
    // The && chain fixes the order of the questions, and the first refusal skips the rest.
    // Discounts and commission are compared exactly, without tolerance.
    return accetta(t.GetInteger("PAGAMENTO") != d.pagamento,
                   "ATTENZIONE ! Il tipo di pagamento è diverso da quello selezionato nel Documento. Accetti ?") &&
           accetta(t.GetInteger("CODAGE") != d.agente,
                   "ATTENZIONE ! Il codice agente è diverso da quello selezionato nel Documento. Accetti ?") &&
           accetta(t.GetDouble("SCONTOPAG") != d.scontopag,
                   "ATTENZIONE ! La % di sconto pagamento è diversa da quella selezionata nel Documento. Accetti ?") &&
           accetta(t.GetDouble("SCONTO1") != d.sconto1,
                   "ATTENZIONE ! La % di sconto 1 è diversa da quella selezionata nel Documento. Accetti ?") &&
           accetta(t.GetDouble("SCONTO2") != d.sconto2,
                   "ATTENZIONE ! La % di sconto 2 è diversa da quella selezionata nel Documento. Accetti ?") &&
           accetta(t.GetDouble("PROVAGE") != d.provage,
                   "ATTENZIONE ! La % provvigione agente è diversa da quella selezionata nel Documento. Accetti ?") &&
           accetta(destinazione != d.destinazione,
                   "ATTENZIONE ! Il destinatario è diverso da quello selezionato nel Documento. Accetti ?") &&
           accetta(t.GetInteger("COMMESSA") != d.commessa,
                   "ATTENZIONE ! Il n° commessa è diverso da quello selezionato nel Documento. Accetti ?");
}

bool Testata_caricamento_esistente(Tabella &t, Tabella &condpag, Tabella &agenti, const QString &documento)
{
    const int pagamento = t.GetInteger("PAGAMENTO"), agente = t.GetInteger("CODAGE");
    condpag.Refresh();
    // The range is tested before Go, so the table is never moved to a record number outside it; a
    // deleted record counts as missing. A payment is mandatory, so 0 is refused.
    if (pagamento <= 0 || uint32_t(pagamento) > condpag.RecCount() ||
        (condpag.Go(uint32_t(pagamento)), condpag.IsDeleted())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il tipo di pagamento ") + documento +
                         QStringLiteral(" selezionato è inesistente"));
        return false;
    }
    agenti.Refresh();
    // Unlike the payment, an agent code of 0 or less passes without a lookup, as a header with no
    // agent.
    if (agente > 0 && (uint32_t(agente) > agenti.RecCount() || (agenti.Go(uint32_t(agente)), agenti.IsDeleted()))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il codice Agente ") + documento +
                         QStringLiteral(" selezionato è inesistente"));
        return false;
    }
    return true;
}

} // namespace vorn
