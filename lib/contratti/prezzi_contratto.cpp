/*
 * Checks what is typed in the price fields of a contract and derives the values that depend on it.
 * Applied price, discount percentage and discount with VAT are three ways to enter one discount:
 * each starts from the list price with VAT in p.lordo and rewrites the others. The functions for
 * the extra items price a code through prezzaVoce, and a typed amount can then replace that price.
 * An empty result means accepted; a refusal carries a message, the control concerned or both.
 * Refusals may also zero fields, so the caller has to show the values again in either case.
 */
#include "lib/contratti/prezzi_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/contratti/totali_contratto.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/liste/ricerche.h"

#include <cmath>

namespace vorn {

namespace {

// The last value stays false here; only Codice_voce_digitato sets it, for a code it cannot use.
Esito_campo_contratto rifiuto(const QString &messaggio, const char *campo)
{
    return {false, messaggio, QString::fromLatin1(campo), false};
}

// The sentence is left open: each caller adds what could not be chosen, "un importo" or "un
// valore".
const QString kIvaSconto = QStringLiteral("ATTENZIONE !\n\nIl Codice Iva relativo allo Sconto è errato, inesistente o "
                                          "non specificato.\n\nImpossibile selezionare ");

bool vuoto(const QString &s)
{
    return s.trimmed().isEmpty();
}

// A row's amounts from its code's price: an exempt part takes its amount
// without VAT; a taxed part both, at the concessional code in place of a
// taxed one; with SCORPORO "S" the price includes VAT.
void prezzaVoce(Tabella &tab_iva, Tabella &tab_mag, Voce_contratto &v, const QString &proprio, double aliquota,
                double prezzo, const QString &iva_agevolata)
{
    if (v.esente) {
        v.iva = proprio;
        v.lordo = 0;
        v.netto = Arrotonda(2, Prezzo_scorporato(tab_iva, tab_mag, proprio, prezzo, false));
        return;
    }
    QString in_uso = proprio;
    double aliquota_in_uso = aliquota;
    // The concessional code replaces only a code with a rate above 0; an item at rate 0 keeps its
    // own.
    if (!vuoto(iva_agevolata) && aliquota > 0) {
        in_uso = iva_agevolata.trimmed().toUpper();
        // A concessional code without a rate comes back negative and is taken as 0, so it cannot
        // lower the gross below the net.
        aliquota_in_uso = std::max(0.0, Aliquota_iva(tab_iva, in_uso));
    }
    v.iva = in_uso;
    tab_mag.Refresh();
    tab_mag.GoTop();
    // The setting is read from the first record of TAB_MAG; with an empty table prices count as
    // without VAT.
    const bool scorporo = !tab_mag.Eof() && tab_mag.GetTrimString("SCORPORO").toUpper() == u"S";
    const auto ivato = [](double netto, double a) { return Arrotonda(2, netto + Calcola_percentuale(2, netto, a)); };
    if (!scorporo) {
        v.netto = Arrotonda(2, prezzo);
        // A price of 100.00 at a concessional 4% gives net 100.00 and gross 104.00.
        v.lordo = ivato(v.netto, aliquota_in_uso);
    } else {
        v.lordo = Arrotonda(2, prezzo);
        // VAT is taken out at the item's own rate, the one the price includes. 122.00 at 22% gives
        // net 100.00; with a concessional 4% the gross is then rebuilt from that net as 104.00.
        v.netto = Arrotonda(2, Prezzo_scorporato(tab_iva, tab_mag, proprio, prezzo, false));
        if (in_uso != proprio)
            v.lordo = ivato(v.netto, aliquota_in_uso);
    }
}

} // namespace

void Azzera_sconto(Prezzo_contratto &p)
{
    // An applied price of 0 means that the list price holds. The discount's VAT code is kept.
    p.percentuale = p.sconto_netto = p.applicato = p.sconto_lordo = 0;
}

Esito_campo_contratto Prezzo_applicato_digitato(Tabella &tab_iva, Prezzo_contratto &p, double applicato)
{
    applicato = Arrotonda(2, applicato);
    if (vuoto(p.iva_listino)) {
        p.applicato = 0;
        return rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il Codice Iva per il listino."), "ED_ALQLIS");
    }
    // A discount entered through the applied price always takes the VAT code of the list price,
    // replacing any code chosen before.
    p.iva_sconto = p.iva_listino;
    // Both prices are rounded to cents before the comparison, so that equal amounts compare as
    // equal.
    const double listino = Arrotonda(2, p.lordo);
    if (applicato <= 0 || applicato == listino) {
        Azzera_sconto(p);
        return {};
    }
    if (applicato > listino) {
        // A higher applied price is the new list price.
        Prezzo_listino_contratto nuovo{.netto = p.netto, .lordo = applicato};
        // The values are copied back whether or not the calculation succeeds; on failure its own
        // message is passed on.
        const bool ok = Calcola_prezzo_listino(tab_iva, 1, p.iva_listino, nuovo);
        p.netto = nuovo.netto;
        p.lordo = nuovo.lordo;
        Azzera_sconto(p);
        return ok ? Esito_campo_contratto{} : rifiuto(nuovo.messaggio, "ED_ALQLIS");
    }
    const double importo = Arrotonda(2, listino - applicato);
    // The applied price is above 0 and below the list price here, so the divisor cannot be 0. From
    // 20000.00 to 19000.00 the discount is 1000.00, or 5%; with a maximum of 4% it is refused and
    // the message gives 19200.00 as the minimum.
    const double percentuale = Arrotonda(2, importo / listino * 100);
    if (p.sconto_massimo > 0 && percentuale > p.sconto_massimo) {
        const double minimo = Arrotonda(2, p.lordo - Calcola_percentuale(2, p.lordo, p.sconto_massimo));
        Azzera_sconto(p);
        return rifiuto(QStringLiteral("ATTENZIONE ! Il prezzo applicato è inferiore al minimo consentito. Min : ") +
                           Arrotonda_testo(2, minimo),
                       "AE_PREZZOAPP");
    }
    const double aliquota = Aliquota_iva(tab_iva, p.iva_sconto);
    if (aliquota < 0) {
        Azzera_sconto(p);
        return rifiuto(kIvaSconto + QStringLiteral("un importo"), "AE_PREZZOAPP");
    }
    p.applicato = applicato;
    p.sconto_lordo = importo;
    p.sconto_netto = Scorporo_iva(2, importo, aliquota, 0);
    // The percentage is not kept, because once rounded it may not give the amount back: 333.33 on
    // 20000.00 is 1.67%, which would return 334.00.
    p.percentuale = 0;
    return {};
}

// Here the percentage is the value typed, so it is stored as entered and the amounts are derived
// from it. Both VAT codes must be present first, and 0 or less removes the discount.
Esito_campo_contratto Percentuale_sconto_digitata(Tabella &tab_iva, Prezzo_contratto &p, double percentuale)
{
    if (vuoto(p.iva_listino)) {
        p.percentuale = 0;
        return rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il Codice Iva per il listino."), "ED_ALQLIS");
    }
    if (vuoto(p.iva_sconto)) {
        p.percentuale = 0;
        return rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il Codice Iva per lo sconto."), "ED_ALQSCO");
    }
    if (percentuale <= 0) {
        Azzera_sconto(p);
        return {};
    }
    if (p.sconto_massimo > 0 && percentuale > p.sconto_massimo) {
        Azzera_sconto(p);
        return rifiuto(QStringLiteral("ATTENZIONE ! % Sconto maggiore del consentito. Max : ") +
                           Arrotonda_testo(2, p.sconto_massimo),
                       "AE_SCONTO");
    }
    const double aliquota = Aliquota_iva(tab_iva, p.iva_sconto);
    if (aliquota < 0) {
        Azzera_sconto(p);
        return rifiuto(kIvaSconto + QStringLiteral("un valore"), "AE_SCONTO");
    }
    // 5% of 20000.00 gives a discount of 1000.00, an applied price of 19000.00 and, at 22%, a net
    // discount of 819.67. The applied price comes from a subtraction, so it and the discount add
    // up to the list price.
    p.sconto_lordo = Calcola_percentuale(2, p.lordo, percentuale);
    p.applicato = Arrotonda(2, p.lordo - p.sconto_lordo);
    p.sconto_netto = Scorporo_iva(2, p.sconto_lordo, aliquota, 0);
    p.percentuale = percentuale;
    return {};
}

Esito_campo_contratto Sconto_ivato_digitato(Tabella &tab_iva, Prezzo_contratto &p, double importo)
{
    importo = Arrotonda(2, importo);
    if (vuoto(p.iva_listino)) {
        p.sconto_lordo = 0;
        return rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il Codice Iva per il listino."), "ED_ALQLIS");
    }
    if (vuoto(p.iva_sconto)) {
        p.sconto_lordo = 0;
        return rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il Codice Iva per lo sconto."), "ED_ALQSCO");
    }
    // Without a list price there is no percentage to hold against the
    // maximum: the amount stands on its own.
    const double percentuale = p.lordo != 0 ? Arrotonda(2, importo / p.lordo * 100) : 0;
    if (p.sconto_massimo > 0 && percentuale > p.sconto_massimo) {
        // The message gives the limit as an amount: a maximum of 4% on 20000.00 is 800.00.
        const double massimo = Calcola_percentuale(2, p.lordo, p.sconto_massimo);
        Azzera_sconto(p);
        return rifiuto(QStringLiteral("ATTENZIONE ! Importo sconto maggiore del consentito. Max : ") +
                           Arrotonda_testo(2, massimo),
                       "AE_IMPSCOLOR");
    }
    // Cleared because the amount typed is the one that counts, as with the applied price. These
    // fields are set before the rate is checked; if that fails, Azzera_sconto clears them again.
    p.percentuale = 0;
    p.sconto_lordo = importo;
    p.applicato = Arrotonda(2, p.lordo - importo);
    const double aliquota = Aliquota_iva(tab_iva, p.iva_sconto);
    if (aliquota < 0) {
        Azzera_sconto(p);
        return rifiuto(kIvaSconto + QStringLiteral("un valore"), "AE_IMPSCOLOR");
    }
    p.sconto_netto = Scorporo_iva(2, importo, aliquota, 0);
    return {};
}

// Only the net follows a change of code, since the discount and the applied price include VAT. A
// discount of 1000.00 is 819.67 net at 22% and 961.54 at 4%. An empty code removes the discount
// without a message.
Esito_campo_contratto Iva_sconto_digitata(Tabella &tab_iva, Prezzo_contratto &p)
{
    if (vuoto(p.iva_sconto)) {
        Azzera_sconto(p);
        return {};
    }
    const double aliquota = Aliquota_iva(tab_iva, p.iva_sconto);
    if (aliquota < 0) {
        Azzera_sconto(p);
        return rifiuto(kIvaSconto + QStringLiteral("un valore"), "ED_ALQSCO");
    }
    p.sconto_netto = Scorporo_iva(2, p.sconto_lordo, aliquota, 0);
    return {};
}

Esito_campo_contratto Codice_voce_digitato(Tabella &artvar, Tabella &tab_iva, Tabella &tab_mag, Voce_contratto &v,
                                           const QString &iva_agevolata)
{
    const QString codice = v.codice.trimmed().toUpper();
    const auto svuota = [&v](bool anche_codice) {
        v.lordo = v.netto = 0;
        v.iva.clear();
        if (anche_codice)
            v.codice.clear();
    };
    if (codice.isEmpty()) {
        svuota(true);
        return {};
    }
    artvar.Refresh();
    artvar.SetOrder(1);
    // A code that is blocked (STATUS "BL") or has ATTIVO at 1 is treated like a missing one. The
    // result then has no message and its last value is true, and the item keeps what it held.
    if (!artvar.Seek(codice.leftJustified(20, u' ', true)) || artvar.IsDeleted() ||
        artvar.GetTrimString("CODICE").toUpper() != codice || artvar.GetTrimString("STATUS").toUpper() == u"BL" ||
        artvar.GetInteger("ATTIVO") == 1)
        return {false, QString(), v.campo_codice, true};
    v.codice = codice;
    const QString proprio = artvar.GetTrimString("ALIQUOTA").toUpper();
    const double aliquota = Aliquota_iva(tab_iva, proprio);
    if (aliquota < 0) {
        svuota(true);
        return {false,
                QStringLiteral("ATTENZIONE !\n\nCodice Vari con Codice Iva errato, inesistente o non specificato.\n\n"
                               "Impossibile utilizzare il codice selezionato su questa voce."),
                v.campo_codice, false};
    }
    // The sign of the stored price is dropped, so the item's amount starts from a positive price.
    const double prezzo = std::fabs(artvar.GetDouble("PREZZO"));
    // An exempt item accepts only a code with rate 0. On refusal the code is cleared too, so that
    // no amount stays tied to it.
    if (v.esente && aliquota != 0) {
        svuota(true);
        return {false,
                QStringLiteral("ATTENZIONE !\n\nCodice Vari con Codice Iva non Esente.\n\n"
                               "Impossibile utilizzare il codice selezionato su questa voce."),
                v.campo_codice, false};
    }
    prezzaVoce(tab_iva, tab_mag, v, proprio, aliquota, prezzo, iva_agevolata);
    return {};
}

// Fills an item from a code supplied by the caller rather than typed. An empty code is accepted
// and changes nothing, and a refusal leaves the item as it was and names no control.
Esito_campo_contratto Voce_predefinita(Tabella &artvar, Tabella &tab_iva, Tabella &tab_mag, Voce_contratto &v,
                                       const QString &codice_dato, const QString &iva_agevolata,
                                       const QString &mancante, const QString &iva_errata)
{
    const QString codice = codice_dato.trimmed().toUpper();
    if (codice.isEmpty())
        return {};
    artvar.Refresh();
    artvar.SetOrder(1);
    if (!artvar.Seek(codice.leftJustified(20, u' ', true)) || artvar.IsDeleted() ||
        artvar.GetTrimString("CODICE").toUpper() != codice)
        return {false, QStringLiteral("ATTENZIONE ! Codice \"") + codice + mancante, QString(), false};
    const QString proprio = artvar.GetTrimString("ALIQUOTA").toUpper();
    const double aliquota = Aliquota_iva(tab_iva, proprio);
    const double prezzo = artvar.GetDouble("PREZZO");
    // An exempt item needs a rate of exactly 0, which also refuses a code without a rate; the
    // others accept 0 and above.
    if (v.esente ? aliquota != 0 : aliquota < 0)
        return {false, iva_errata, QString(), false};
    v.codice = codice;
    prezzaVoce(tab_iva, tab_mag, v, proprio, aliquota, prezzo, iva_agevolata);
    return {};
}

Esito_campo_contratto Importo_voce_digitato(Tabella &tab_iva, Voce_contratto &v, double importo)
{
    importo = Arrotonda(2, importo);
    // Zero or less clears the amounts but keeps the code and its VAT code, so another amount can
    // be typed at once.
    if (importo <= 0) {
        v.lordo = v.netto = 0;
        return {};
    }
    if (vuoto(v.codice)) {
        v.lordo = v.netto = 0;
        v.iva.clear();
        return {false, QStringLiteral("ATTENZIONE ! Selezionare prima il Codice."), v.campo_codice, false};
    }
    const double aliquota = Aliquota_iva(tab_iva, v.iva);
    if (aliquota < 0) {
        v.lordo = v.netto = 0;
        return {false,
                QStringLiteral("ATTENZIONE !\n\nCodice Vari con Codice Iva errato, inesistente o non specificato.\n\n"
                               "Selezionare un Codice Iva."),
                v.campo_iva, false};
    }
    // On an exempt item the typed amount is the net. On the others it includes VAT, so 122.00 at
    // 22% is stored as gross 122.00 and net 100.00.
    if (v.esente) {
        v.netto = importo;
    } else {
        v.lordo = importo;
        v.netto = Scorporo_iva(2, importo, aliquota, 0);
    }
    return {};
}

// Judges the record t is on, so the caller must position the table first.
bool Codice_iva_vendita(const Tabella &t, bool esente)
{
    // Only the first character counts, and an empty field becomes a blank, which is accepted like
    // "V".
    const QString acc4 = t.GetString("ACC4").left(1).toUpper().leftJustified(1, u' ');
    if (!(acc4 == u"V" || acc4 == u" ") || t.GetTrimString("RIGA1").toUpper() == u"RIT." ||
        t.GetTrimString("VENTILA").toUpper() == u"N" || t.GetTrimString("CODICE").isEmpty() ||
        t.GetTrimString("ACC5").toUpper() == u"S" || t.GetDouble("INDETRA") != 0)
        return false;
    const bool aliquota = t.GetDouble("ALIQUOTA") != 0, esenzione = !t.GetTrimString("ESENZIONE").isEmpty();
    // A code with rate 0 and no ESENZIONE fails in both cases. One with rate 22 passes only when
    // esente is false.
    return esente ? !aliquota && esenzione : aliquota || esenzione;
}

bool Iva_listino_ammessa(Tabella &tab_iva, const QString &codice, bool vendita_usato, const QString &iva_margine)
{
    const QString c = codice.trimmed().toUpper();
    // The order matters: the search puts tab_iva on the code's record, which Codice_iva_vendita
    // and the rate below then read.
    if (c.isEmpty() || Cerca_codice_iva(c, &tab_iva) == 0 || !Codice_iva_vendita(tab_iva, false))
        return false;
    const double aliquota = tab_iva.GetDouble("ALIQUOTA");
    const bool margine = c == iva_margine.trimmed().toUpper();
    // A used-vehicle sale takes only the margin code, and only without a positive rate; any other
    // sale needs a rate and refuses the margin code. If iva_margine is empty no code passes for a
    // used vehicle, as c is not empty here.
    return vendita_usato ? aliquota <= 0 && margine : aliquota != 0 && !margine;
}

} // namespace vorn
