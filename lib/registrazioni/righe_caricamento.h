#pragma once
// The row pattern of the tools that load lines into a document's line
// buffer (orders, quotes, boards, charges): append a row of its kind and
// code, let the document fill it from its record (dati_articolo), take its
// amount out of the running totals, overwrite it with the source's values,
// post, and add the amount back. Rows without a record (descriptive and
// charge lines) are appended with their kind and code only.
//
// Every loading routine of the invoice, the transport document, the stock
// movement and the customer order and quote goes through this.

#include <QString>

#include <functional>

class QDate;

namespace vorn {

class Documento_prelievo_ordini;
class Tabella;
struct Stato_prelievo;

class Righe_caricamento
{
public:
    // dati_articolo: the document's lookup and pricing of the buffer's
    // current row (false: refused); importo_dettaglio: its running totals
    // ('+' in, '-' out).
    Righe_caricamento(Tabella &buffer, std::function<bool()> dati_articolo,
                      std::function<void(char)> importo_dettaglio);

    // A new row filled from its record with its amount out of the totals;
    // false when the document refused the code or left the row without one
    // (the row is removed again).
    bool Nuova(const QString &tipo, const QString &codice);
    // A new row without article data (the caller fills it, then Registra).
    void Semplice(const QString &tipo, const QString &codice);
    // Posts the row and puts its amount into the totals.
    void Registra();
    // Posts a row that carries no amount (descriptive lines).
    void Registra_senza_importo();

    Tabella &buffer;
    // The document's dati_articolo puts the filled row into the totals (as
    // a typed code does); Nuova then takes it out before the overwrite.
    bool dati_nei_totali = false;

private:
    std::function<bool()> m_dati;
    std::function<void(char)> m_importo;
};

// The lines of a customer quote (PREVEMOV, number and date) appended to
// the document after a heading line "Offerta n. ... del ...": articles
// (an article the availability check refuses comes with quantity 0),
// miscellaneous codes, descriptions, ".2" goods lines where the document
// takes them and ".1"/".5" charges with their accounts; vehicles and
// lines without quantity that are not charges or descriptions are left
// out. The lines carry no reference to the quote. The number of lines
// added, heading included; 0 when PREVEMOV cannot be opened. prevemov: the
// rows table the caller opened (Apri_righe_preventivi), else one of its own.
int Preleva_righe_preventivo(Documento_prelievo_ordini &d, const Stato_prelievo &s, int numero, const QDate &data,
                             Tabella *prevemov = nullptr);
// PREVEMOV opened through the catalogue; false when it cannot be.
bool Apri_righe_preventivi(Tabella &prevemov);

// The quote a document takes (F12): the quotes of the party listed (with
// OFFCON the user chooses open, confirmed, suspended or all; else open
// ones, a blank state counting as each) and the chosen header record of
// preventi (opened here through the catalogue when closed), 0 when none was
// chosen. prima_della_lista runs just before the list opens.
uint32_t Scegli_preventivo(Tabella &preventi, Tabella &clienti, int mmcc, int ssss, bool offcon,
                           const std::function<void()> &prima_della_lista = {});

// The header of a document that an order or quote is compared with.
struct Testata_confronto
{
    int pagamento = 0, agente = 0, commessa = 0;
    double scontopag = 0, sconto1 = 0, sconto2 = 0, provage = 0;
    QString destinazione; // name, address and place, trimmed and upper case
};

// The header record t (ORDCLI or PREVENTI) against the document's: each
// difference asked in turn (payment, agent, payment discount, discounts 1
// and 2, commission, destination, job), captioned titolo; false at the
// first No.
bool Confronta_testata_documento(Tabella &t, const Testata_confronto &d, const QString &titolo);

// The payment and the agent of the header record t exist; false with the
// message naming the record (documento: "dell'Ordine", "del Preventivo").
bool Testata_caricamento_esistente(Tabella &t, Tabella &condpag, Tabella &agenti, const QString &documento);

} // namespace vorn
