#pragma once
// The confirmation of an invoice or credit note entered in a
// Documento_fattura: the checks, the save locks, the number, the posting
// and the side records; and the deletion of a stored one.
//
//   checks -> locks -> number -> bracket { reverse stored lines, write and
//   apply new lines, charge lines, header, extra data, accounting record,
//   instalments, commissions, balance row, packaging movement, turnover,
//   order states } -> release
//
// Invariants:
//   1. Nothing but a counter is written before every check has passed and
//      every save lock is held (whole tables first, records sorted: see
//      Blocchi_documento). A taken number stays taken.
//   2. Every write of the posting runs inside one Registrazione bracket: a
//      routine that cannot post undoes it, and a workstation that dies in
//      it leaves a journal that the next start undoes.
//   3. A changed invoice reverses each stored line with its stored values
//      (quantity, price, discounts, the header's stored discounts, deposits
//      and customer) before the new version is applied.
//   4. Charge lines (".4", ".6", ".7", ".8", ".9") are written by the save
//      from the totals, reusing the stored line of the same code; the ".7"
//      line is stored with no stock effect, so lines, VAT summary and total
//      always agree.
//   5. A document that can no longer change (posted, sent, collected) only
//      rewrites the fields it still may and its commissions.
//   6. Each line is valued once, by the line checks through the totals'
//      own routine (Somma_riga_totali): its IMPXFAT, the VAT summary, the
//      goods net, the commission, the withholding base and the revenue
//      split all come from that one value, so lines, summary and stored
//      totals agree.
//   7. The revenue split keeps every account with its own amount: more
//      accounts than the hand-over record holds refuse the save.
//   8. A deferred invoice (Fattura_differita, or a new one of the form
//      whose lines came from transport documents, Preleva_ddt_fattura) is
//      posted by these same steps; its transport documents are locked with
//      the save, read again under the locks and marked in its bracket, and
//      its deletion gives them back in the deletion's bracket under the
//      deletion's locks (one held elsewhere refuses the deletion). A new
//      one of the form with no line from a transport document is refused.
//
// Messages are shown through the message services; campo_errore names the
// control the form should focus after a refusal.

#include "lib/registrazioni/base/ddt_fatturati.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lib/registrazioni/base/permuta_fattura.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vorn {

class Documento_fattura;
class Tabella;
struct Movimento_imballi_documento;

// The form's options that the save and the deletion apply (M_GESFAT.ini).
struct Opzioni_conferma_fattura
{
    bool salva_negato = false;   // the user's "Salva" = 1: no change of a stored invoice
    bool elimina_negato = false; // the user's "Elimina" = 1
    int utepsw = 0;              // 1: the operator confirms with name and password
    bool fatest = false;         // balance-register rows
    int causale_scarico = 0;     // CODCAUMSCA: unload movement offered at deletion
    bool abicab = false;         // ABICAB: ask when bank receipts go to a customer without ABI/CAB
    // The user's Prezzo and Qta: 1 or 2, a line with a zero price / quantity
    // needs the administrator's password (else a question).
    int prezzo = 0, qta = 0;
    int saldo_fido = 0; // SALDOEC: the balance the credit check takes
    // A doubtful VAT number or fiscal code of the customer is asked, not
    // refused, whatever TAB_MAG PIVACFIS says (the counter sale's switch).
    bool codici_tolleranti = false;
    // The form's customer picture clicked: for this document such a code
    // is refused without asking, whatever PIVACFIS says.
    bool codici_rigorosi = false;
    // The counter sale's invoice: its lines are checked in the counter
    // sale's words (a zero or negative quantity and a negative price
    // refused), one article on several lines as touched, without asking.
    bool banco = false;
};

// Revenue accounts of an invoice in order of first appearance, each with
// its amount (two decimals); what the accounting hand-over record takes.
struct Conti_ricavo
{
    static constexpr int kMassimo = 12;            // the accounts the hand-over record holds
    std::vector<std::pair<QString, double>> conti; // MMCC(4) + SSSS(4), zero-filled
    void Aggiungi(int mmcc, int ssss, double importo);
};

// A deferred invoice made by the generation run from transport documents:
// always new, with the number the run gives (checked again under the locks;
// the counter raised to it, never lowered), the run's operator, no question
// of its own, no order, lot or packaging effect (the documents made them).
// The documents' BOLLE records join the save's lock set, are read again
// under it and are marked in its bracket.
struct Fattura_differita
{
    int numero = 0;
    // The run numbers from the counter (no first number typed): a number
    // another workstation took since is passed over for the counter's next.
    bool dal_contatore = false;
    int operatore = 0;
    Tabella *bolle = nullptr;
    std::vector<Ddt_atteso> ddt; // the ticked documents of the invoice
};

class Conferma_fattura
{
public:
    explicit Conferma_fattura(Documento_fattura &documento);
    ~Conferma_fattura();
    Conferma_fattura(const Conferma_fattura &) = delete;
    Conferma_fattura &operator=(const Conferma_fattura &) = delete;

    Opzioni_conferma_fattura opzioni;
    // Returnable packaging (M_GESIMB.ini), read when made.
    Opzioni_imballi imballi;
    QString campo_errore;
    Totali_fattura totali; // of the last confirmation
    Conti_ricavo ricavi;   // of the last confirmation: lines, then charge lines
    QString iva_garanzia;  // of the last confirmation: the last guarantee line's VAT code
    int numero = 0;        // the number given by the last save
    uint32_t record = 0;   // its FATTURE record
    bool xml_conservato = false;
    // Set by the form before each save, cleared by a successful one:
    // the job sheet or coupon (OFFICINA/TAGLIAND record) and the contract
    // (CONTRATT record) the form took the invoice from; 0: found by the
    // header's numbers.
    uint32_t record_scheda = 0, record_contratto = 0;
    // Set by the form before each save: the causal, customer and payment
    // codes its header shows, which must be the ones chosen (a code typed
    // and left with the mouse was never applied). Unset: the chosen ones.
    struct Codici_testata
    {
        int causale = 0, mmcc = 0, ssss = 0, pagamento = 0;
    };
    std::optional<Codici_testata> codici_a_video;
    // Set by the form: the ORDCLI on which it holds the locks of the orders
    // drawn into the invoice. The save and the deletion write the order
    // headers through it, so those locks last until they are over.
    Tabella *testate_ordini = nullptr;
    // The used vehicle traded in (the trade-in page), loaded by the save
    // when the causal takes trade-ins with a load.
    Permuta_fattura permuta;
    // The configurable checks of the form (M_GESFAT, [CONTROLLI]); false
    // stops the save (shown).
    std::function<bool()> controlli_personalizzati;
    // The mail choice of F11, checked after the deposit; false stops the
    // save (shown), with the control to focus.
    std::function<bool(QString &campo)> controllo_email;
    // Shows the customer's information sheet (TAB_MAG NOTECLIFAT "F");
    // true when it was shown, then the save asks to go on.
    std::function<bool(uint32_t record_cliente)> informazioni_cliente;
    // The down payment's cash kind is already in testata.tipopagcas (the
    // counter sale's panel): no list is shown.
    bool pagamento_cassa_dato = false;
    // After a save, its locks released: the tables closed and opened again
    // so the other workstations see the writes; false (the form closed):
    // nothing further is done.
    std::function<bool()> riapri;
    // After a save, its locks released and before the tables are reopened:
    // the EDI file that ends the posting.
    std::function<void()> file_edi;
    // After a save, its tables reopened: print, files and mail.
    std::function<void()> uscite;
    // The progress of the line checks and then of the posting (" Riga i di
    // n ..."), once per line; stato: what the save is doing.
    std::function<void(const QString &)> avanzamento, stato;
    // Set by the deferred run for each of its invoices (null: the form's save).
    const Fattura_differita *differita = nullptr;
    // A run of invoices (a deferred invoice always is one): the line
    // questions (zero quantity or price, an article met twice, the minimum
    // price) are not asked and their lines go through.
    bool lotto = false;

    // F10: false with the message shown (nothing but a counter written).
    bool Salva();
    // F3, before the questions: the user's right, a document that cannot
    // change, the operator's confirmation. False: shown.
    bool Prepara_eliminazione();
    // F3 on a loaded invoice, after the user's confirmation; scarico: the
    // unload movement of causale_scarico is made from its lines.
    bool Elimina(bool scarico = false);

    struct Impl;

private:
    bool Controlla_testata(bool modifica);
    // The lines in record order: checked, valued into the totals and the
    // revenue split, written back (line value, packaging, picture). False:
    // a line refused (shown), or no line usable ("senza dettagli" shown).
    bool Controlla_righe(bool bloccato, Tabella &piacon, Movimento_imballi_documento *imb, bool &movimento_imballi);
    // solo_eco: only the eco contribution's charge, checked before the stamp.
    bool Controlla_totali(bool modifica, bool bloccato, bool solo_eco = false);
    // The trade-in page of a causal that loads trade-ins: the customer's
    // identity, what the page must hold and the vehicle and frame chosen.
    bool Controlla_permuta(bool modifica);
    // The cash payment kind of the down payment, asked when the invoice
    // collects one; false when the user closed the list.
    bool Pagamento_cassa(bool bloccato);
    // Whether this invoice moves returnable packaging: managed, its causal
    // moves packaging and every customer or this one takes part.
    bool Gestione_imballi_documento();
    // The order headers the save writes: the form's (testate_ordini) or its own.
    Tabella &Testate_ordini_documento();
    // " Riga i di n ..." to avanzamento; one pending input taken off the
    // queue unhandled.
    void Avanza_riga(uint32_t i, uint32_t n) const;
    std::unique_ptr<Impl> d;
    Documento_fattura &m_doc;
    int m_operatore = -1;                   // of a prepared deletion
    uint32_t m_scheda = 0, m_contratto = 0; // of the running save or deletion
};

// Name of the PDF copy of an invoice: "25_000123_01_fattura.pdf"; empty
// for a kind without one.
QString Nome_pdf_fattura(int numero, const QDate &data, const QString &sezionale, int contatore, const QString &tipo);

} // namespace vorn
