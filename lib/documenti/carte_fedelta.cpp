/*
 * Finds a customer's card by number, by list or by printed code, and keeps its used and remaining
 * totals in step. The searches work on the caller's table, or open one of their own for the call
 * when given none, and answer with a record number where 0 means no card. That number is what the
 * update takes later, a zero making it do nothing. The totals are changed under the record's lock,
 * and the remainder is derived from the other two figures.
 */
#include "lib/documenti/carte_fedelta.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"

#include <memory>

namespace vorn {

namespace {

// The given table, or CLICARD opened through the catalogue for the call.
class Carte
{
public:
    // A table opened here lives as long as this object, so callers keep only the record number. If
    // anything fails to open, tabella() stays null. Order 1 is set on the own table only; a given
    // table keeps the order its owner chose.
    explicit Carte(Tabella *data)
    {
        if (data) {
            m_t = data;
            return;
        }
        std::unique_ptr<Tabella> catalogo;
        if (!Crea_tabella_dinamica(m_propria, QStringLiteral("CLICARD")) ||
            !Crea_tabella_dinamica(catalogo, QStringLiteral("TABM2")))
            return;
        if (Apri_archivi(false, {m_propria.get()}, {}, *catalogo, true)) {
            m_t = m_propria.get();
            m_t->SetOrder(1);
        }
    }
    Tabella *tabella() const { return m_t; }

private:
    std::unique_ptr<Tabella> m_propria;
    Tabella *m_t = nullptr;
};

// The customer part of the order 1 key, two numbers four wide; the card number follows in three
// more.
QString chiave(int mmcc, int ssss)
{
    return Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
}

} // namespace

bool Aggiorna_utilizzo_carta(uint32_t record, Tabella &t, double importo)
{
    // No card or no amount is a success without any lock.
    if (record == 0 || importo == 0)
        return true;
    t.Refresh();
    Riga_progressivi riga;
    if (!riga.Apri(t, record))
        return false;
    riga.Somma("TOTUTI", importo, 2);
    // The remainder must come after the sum, because Residuo_carta reads TOTUTI from the same row.
    // With TOTCAR 100, TOTUTI 30 and an amount of 20.50, TOTUTI becomes 50.50 and TOTRES 49.50.
    riga.Scrivi_derivato("TOTRES", Residuo_carta(t), Ricalcolo::Residuo_carta);
    riga.Chiudi();
    return true;
}

double Residuo_carta(const Table &carta)
{
    return Arrotonda(2, carta.GetDouble("TOTCAR") - carta.GetDouble("TOTUTI"));
}

uint32_t Seleziona_carta_fedelta(int mmcc, int ssss, int numero, bool con_lista, Tabella *clicard, bool rileggi)
{
    // The list may start without a card number, since the user picks one there; the direct search
    // needs all three values.
    if (!con_lista && (mmcc <= 0 || ssss <= 0 || numero <= 0))
        return 0;
    Carte carte(clicard);
    Tabella *t = carte.tabella();
    if (!t)
        return 0;
    // Without rileggi a table passed by the caller must already be on order 1, or the seek below
    // uses the wrong key.
    if (rileggi) {
        t->Refresh();
        t->SetOrder(1);
    }
    if (con_lista) {
        t->Refresh();
        t->SetOrder(1);
        // The bounds run from a blank card number to 999, which takes in all the cards of this
        // customer and no others.
        t->SetScope(chiave(mmcc, ssss) + QStringLiteral("   "), chiave(mmcc, ssss) + QStringLiteral("999"));
        t->GoTop();
        uint32_t scelta = 0;
        const Parametri_lista lista{
            .titolo = QStringLiteral("Card"),
            .colonne = {
                {.campo = QStringLiteral("NUMERO"), .didascalia = QStringLiteral("n°"), .larghezza = 40},
                {.campo = QStringLiteral("DATAEMI"), .didascalia = QStringLiteral("emessa il"), .larghezza = 80},
                {.campo = QStringLiteral("DATAULT"), .didascalia = QStringLiteral("ultima rata"), .larghezza = 80},
                {.campo = QStringLiteral("TOTCAR"), .didascalia = QStringLiteral("totale"), .larghezza = 80},
                {.campo = QStringLiteral("TOTRES"), .didascalia = QStringLiteral("residuo"), .larghezza = 80},
                {.campo = QStringLiteral("NOTE"), .didascalia = QStringLiteral("note"), .larghezza = 200}}};
        // An accepted list may still be empty, so the choice counts only on a real row with all
        // its numbers set.
        if (Apri_lista(*t, lista) && !t->Eof() && t->GetInteger("MMCC") > 0 && t->GetInteger("SSSS") > 0 &&
            t->GetInteger("NUMERO") > 0)
            scelta = t->RecNo();
        // The scope goes before the move, leaving the caller's table unrestricted and on the
        // chosen card.
        t->ClearScope();
        if (scelta)
            t->Go(scelta);
        return scelta;
    }
    if (t->Seek(chiave(mmcc, ssss) + Numero_con_spazi(numero, 3)) && t->GetInteger("MMCC") == mmcc &&
        t->GetInteger("SSSS") == ssss && t->GetInteger("NUMERO") == numero)
        return t->RecNo();
    return 0;
}

uint32_t Trova_carta_fedelta(const QString &codice_in, int &mmcc, int &ssss, Tabella *clicard)
{
    const QString codice = codice_in.trimmed().toUpper();
    // Cleared before any exit, so a failed search never leaves an earlier customer in the caller's
    // variables.
    mmcc = ssss = 0;
    if (codice.isEmpty())
        return 0;
    Carte carte(clicard);
    Tabella *t = carte.tabella();
    if (!t)
        return 0;
    // The place of a borrowed table is noted to be put back below; record 0 means it stood at the
    // end, with no row to return to.
    const int ordine = t->IndexOrd();
    const uint32_t record = t->Eof() ? 0 : t->RecNo();
    t->Refresh();
    t->SetOrder(2);
    uint32_t trovato = 0;
    // The key is padded or cut to 20 characters, while the comparison uses the whole code, so a
    // longer code cannot match on its first 20 alone.
    if (t->Seek(codice.leftJustified(20, QLatin1Char(' '), true)) &&
        t->GetTrimString("CFIDELITY").toUpper() == codice) {
        trovato = t->RecNo();
        mmcc = t->GetInteger("MMCC");
        ssss = t->GetInteger("SSSS");
    }
    if (clicard) {
        t->SetOrder(ordine);
        if (record)
            t->Go(record);
    }
    return trovato;
}

void Carta_documento_caricato(uint32_t record, bool causale_con_carte, const QString &documento, int &ncard,
                              uint32_t &record_carta)
{
    record_carta = record;
    // This does not end the routine: a missing card on a causal without cards gives both messages.
    // On a causal with cards ncard is kept, while record_carta is 0.
    if (record == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Card inesistente"));
    if (causale_con_carte)
        return;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNel ") + documento +
                     QStringLiteral(" esiste la specifica del n° card ") + QString::number(ncard) +
                     QStringLiteral("\nquando la causale non prevede tale gestione.\n\nSe il ") + documento +
                     QStringLiteral(" viene confermato, verrà eliminato il riferimento\ne ripristinato il totale "
                                    "utilizzato."));
    // Cleared after the message, which quotes the number.
    ncard = 0;
    record_carta = 0;
}

} // namespace vorn
