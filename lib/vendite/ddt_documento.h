#pragma once
// A transport document (DDT) while it is entered, changed, deleted or
// printed: the header values, the line buffer _BOLMOV (every BOLMOV field
// plus the work fields, PUNTA and ELIMINATO), the running totals, the VAT
// summary, and the save and deletion that follow the document contract:
//
//   validate -> lock -> number -> post -> release
//
// Invariants:
//   1. Nothing is written to BOLLE, BOLMOV, BOLALT or a progressive before
//      every check has passed and every save lock is held; before that only
//      the buffer lines receive their net amounts (IMPNETTO).
//   2. A stored document is loaded with its BOLLE record locked without
//      waiting; when another workstation holds it, or the document is
//      invoiced, the document is read-only and neither saved nor deleted.
//      So no workstation saves over a version it did not load.
//   3. A typed number and an automatic one are both checked for a conflict
//      once BOLLE and the counter record are locked; the counter CONTAk of
//      TAB_MAG moves only for an automatic number.
//   4. Posting (reversal of the stored version, lines, header, extra data,
//      card) runs inside one Registrazione bracket: a routine that cannot
//      post stops the save and the bracket is undone; a workstation that
//      dies in it leaves a journal that the next start undoes.
//   5. Lines with ".4" are never stored; stored ".4", ".6", ".9" lines are
//      not loaded and are deleted at the next save or at the deletion.
//
// The routines show their messages through the message services (the
// texts are the transport-document form's) and return false; campo_errore
// names the control the form should focus.

#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/testata_vendita.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorn {

class Tabella;
struct Contesto_prezzi;
struct Lista_prelievo;
namespace report {
struct PageList;
} // namespace report
struct Righe_viste;
struct Riga_gruppo;

struct Testata_ddt : Testata_vendita
{
    QString stato; // I, E, F, N
    int depentrata = 0, depuscita = 0;
    int ncard = 0;
    uint32_t record_carta = 0;
    int numfat = 0;
    QDate datafat;
    // The customer's destination (CLIDESTI record) of the delivery address,
    // 0 for none.
    uint32_t record_destinazione = 0;
    // The exemption code last looked up on screen (unset: the party's own
    // ESE_IVA); the account typed differs from the party applied.
    std::optional<QString> esenzione_vista;
    bool conto_non_applicato = false;
};

struct Totali_ddt
{
    Riepilogo_iva riepilogo;
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0;
    double sconto_merce = 0, iva_non_detraibile = 0, omaggi = 0;
    double articoli = 0, provvigione = 0;
    double acconto = 0;
    bool split_payment = false, iva_normale = false;
    // Instalments (confirmation only).
    QString scadenze[8];
    double rate[8] = {};
    QString etichette[8];
};

// Causal data the document needs (CAUSAMAG, code = record number, kind "B").
struct Dati_causale_ddt
{
    int codice = 0;
    QString descrizione, cli_for, giacenza, modulo, tipo;
    QString bolla_daft; // the state of a new document
    int conta_bl = 1;   // counter 1..5
    bool card = false, usato = false, merci = false;
    bool imballi = false; // IMBALLI 1: returnable packaging moves
    QString agg_pre4;     // consignment summary on the print: S, R (asked)
    int deposito = 0;
    // The line kinds the causal allows (SELARTICO, USATO): "AV", "MV",
    // "AMV" or "M", and the kind a new line proposes.
    QString tipi_riga = QStringLiteral("AMV"), tipo_riga = QStringLiteral("A");
};

// The form's options that the save, the deletion and the print apply
// (M_GESDDT.ini, the user's section, GESIMB.ini).
struct Opzioni_ddt
{
    int utepsw = 0;                                  // 1: the operator confirms; 2: also the agent, at saving
    int prezzo = 0, qta = 0;                         // 1 or 2: a zero price / quantity needs the administrator password
    int causale_scarico = 0;                         // CODCAUMSCA: unload movement offered at deletion
    bool imballi = false;                            // returnable packaging managed
    bool imballi_tutti = false;                      // IMBCLI: for every customer
    bool riepilogo_imballi = false;                  // IMBFDR: balances on the print
    bool qta_imballo1 = false, qta_imballo2 = false; // IMBQTA1/2: quantities derived
    bool piva_tollerante = false;                    // e-invoice check asks instead of refusing
    QString cond_art, cond_cli;                      // [ESCLUDI]: articles not sold to such customers
};

// A line added by a program (demo, tests, imports).
struct Nuova_riga_ddt
{
    QString tipo = QStringLiteral("A");
    QString articolo, desc, um, iva, telaio, lotto;
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0;
    bool prezzo_dato = false; // prezzo replaces the list price even when 0
    double importo = 0;       // the amount of a ".1"/".5" line or a typed amount
    int colli = 0;
    double peso = 0;
    double provv = 0;
    uint32_t riga_ordine = 0;   // record of the order line (ORDMOVC/ORDMOVF) the line delivers
    int dettanew = 0;           // vehicle taken out of an order line for several
    QString imballo1, imballo2; // packaging codes (articles bring their own)
    int qta_imballo1 = 0, qta_imballo2 = 0;
};

class Documento_trasporto : public Documento_base
{
public:
    // buffer, riepilogo: the line buffer and the summary's work tables (a
    // reprint keeps its own beside the form's).
    explicit Documento_trasporto(const QString &buffer = QStringLiteral("_BOLMOV"),
                                 const QString &riepilogo = QStringLiteral("_CLIDADT"));
    ~Documento_trasporto();

    // Opens the tables through the catalogue (all or nothing) and creates
    // the line buffer in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();

    // A new document: buffer emptied, header cleared, locks released.
    void Nuovo();

    Testata_ddt testata;
    Totali_ddt totali;
    // Running quantity, volume, weight and commission totals of the lines.
    Progressivi_righe progressivi;
    Dati_causale_ddt causale;
    QString campo_errore;    // control to focus after a refusal
    QString file_pdf;        // the PDF copy of the last print
    QString errore_stampa;   // why the last print printed nothing (empty: printed or not asked)
    bool invia_pdf = false;  // F11: the PDF copy is always made
    bool genera_pdf = false; // option GENERAPDF: a PDF copy of every print
    bool firma = false;      // option FIRMA: the signature pad offered at the print
    // The print's status texts (" preparazione per la stampa ..." and on).
    std::function<void(const QString &)> stato_stampa;
    int fonte_saldo = 0; // option SALDOEC: the balance the credit check uses
    Opzioni_ddt opzioni;
    // The e-mail addresses of F11, checked after the order data; false stops.
    std::function<bool()> controllo_email;
    // The firm's own checks of the form (CONTROLLI section); false stops.
    std::function<bool()> controlli_personalizzati;
    // The customer's information sheet before the confirmation (NOTECLIFAT
    // "D"); true when it was shown.
    std::function<bool(uint32_t record_cliente)> informazioni_cliente;
    // The posting's progress for the status bar: the document, each line,
    // the tables' refresh.
    std::function<void(const QString &testo)> avanzamento;
    // Orders the document holds locked (entries of 22 characters, see
    // ordini_movimento.h) and those of the version loaded.
    QString ordini_bloccati, ordini_caricati;

    // Reads the causal into `causale`; false (with message) when missing or
    // not a transport-document causal, or, for a new document, without a
    // counter. A new document takes its state.
    bool Applica_causale(int codice, bool messaggio = true, bool caricamento = false);

    // Finds the causal's order (number, date), locks its header without
    // waiting and lists it; 0 with a message when missing or held elsewhere.
    uint32_t Prendi_ordine(int numero, const QDate &data);
    // Returnable packaging moves with this document's lines.
    bool Imballi_cliente();
    // The header of the packaging movement the document made (0: none).
    uint32_t Record_movimento_imballi() const;

    // F8 on the lines: the transport, COBAT and lead charges of the article
    // lines, appended as miscellaneous lines, one per charge code. False
    // (with its message) when nothing was added.
    bool Calcola_costi();

    // Quantity and amount of the article and vehicle lines by product
    // group ("***" for groups missing from GRUPPI); false when GRUPPI
    // cannot be opened.
    bool Riepilogo_gruppi(std::vector<Riga_gruppo> &righe);
    // The picking list ("PRELDDT") of the article lines with a positive
    // quantity; the buffer is back in its own order afterwards.
    bool Stampa_lista_prelievo(const Lista_prelievo &l);

    // Appends a line; false with a message when the code is unknown.
    bool Aggiungi_riga(const Nuova_riga_ddt &riga);
    // Looks up the code of the current buffer line and fills its data.
    bool Dati_articolo_riga(bool messaggio = true);
    // The customer's questions on an article typed in a line (only in his
    // conditions, not sold to him); false when answered No.
    bool Articolo_ammesso(const QString &tipo, const QString &codice);
    // The article lines the document's price list prices (customer side,
    // not taken from an order); with ricalcola their price, discounts and
    // commission come again from testata.listino. The number of lines.
    // passo: told each line number and the count as the walk goes.
    int Righe_da_listino(bool ricalcola, const std::function<void(uint32_t, uint32_t)> &passo = {});
    // Recomputes the current buffer line's IMPORTO from its values.
    void Calcola_importo_riga();
    // Running totals: the current line taken out ('-') or put back ('+').
    void Importo_dettaglio(char segno);
    // Totals and VAT summary from every live line. conferma: also the
    // lines' IMPNETTO, the agent's commission, down payment and
    // instalments; stato receives the summary's status.
    // netti (with conferma): each line's IMPNETTO by buffer row, left for
    // the caller to write, instead of a write of each line here.
    // salvati: the stored totals of the saved document in place of the
    // computed ones (a reprint).
    // finestra: the totals window, where a ".7" line is valued like an
    // article line from its quantity, price and discounts.
    void Calcola_totali(bool conferma, int *stato = nullptr, std::vector<double> *netti = nullptr, bool salvati = false,
                        bool finestra = false);

    bool Caricato() const { return m_record_testata != 0; }
    uint32_t Record_testata() const { return m_record_testata; }
    // Invoiced, or its record held by another workstation.
    bool Sola_lettura() const { return m_sola_lettura; }
    // May the current line's cell of campo be typed: job-sheet and order
    // lines keep their codes, each kind of line its own value columns;
    // novalori locks the values of article lines, prezzi_bloccati
    // (MODPREZZI "N") their price on a customer document.
    bool Cella_modificabile(const QString &campo, bool novalori, bool prezzi_bloccati);
    // The unit typed on the current line: the free-goods units ("SM", "OM",
    // "IM") only on a customer's article line and with their VAT code or
    // cost account ("SM" puts its VAT code on the line). False when refused
    // (said); else testo is the unit.
    bool Controlla_unita_riga(QString &testo);
    // The current line blanked but for its last 12 fields (the stored
    // line's record and values, the mark): a new kind or code starts anew.
    void Azzera_riga();
    // A code typed on the current line that makes it a special line (".1",
    // ".2", ".3", ".5" for a customer, ".2", ".3" for a supplier): the line
    // takes it with kind "V" and the special line's account. False for any
    // other code (searched as codes are).
    bool Riga_speciale_digitata(const QString &codice);
    // The empty description of a special line (".1", ".2", ".3", ".5"): a
    // comment of its code chosen in the list gives the description (into
    // desc), the VAT code, quantity and price of a ".2", the amount of a
    // ".1" or ".5", the account; its two further texts follow the last line
    // as descriptive lines. False when none was chosen.
    bool Commento_riga(QString &desc);
    // A miscellaneous code the user typed on the buffer's last line: its
    // additional descriptions, after a Yes, follow it as descriptive lines.
    // True when some were added.
    bool Descrizioni_aggiuntive_vario();
    // A descriptive line (".3") of testo after the buffer's lines.
    void Nota_riga(const QString &testo);
    bool Bloccato_altrove() const { return m_bloccato_altrove; }
    bool Carica(int numero, const QDate &data, int causale, bool messaggio = true);
    bool Carica_record(uint32_t record);

    // Counter k of the document (6 for state "I") and the number proposed.
    int Contatore() const;
    int Prossimo_numero();
    // The document code TAB_MAG proposes for the counter (SIGLAk).
    QString Sigla_contatore();
    // A stored document that conflicts with numero (same year, and the same
    // causal or counter); data and causale describe it.
    bool Numero_in_conflitto(int numero, QDate *data = nullptr, int *causale_altro = nullptr);

    // F10/F11: checks, locks, number, posting, release; then the print.
    bool Salva();
    // F3 after the confirmation: reverses and deletes the loaded document;
    // scarico: then generates the unload movement of causale_scarico.
    bool Elimina(bool scarico = false);
    // The operator of a save (utepsw 1) or a deletion (utepsw not 0):
    // false when the user gave up the confirmation.
    bool Conferma_operatore(bool eliminazione);

    // The PDF copy: folder Cartella_documenti("DDT", date) and name.
    QString Nome_file_pdf() const;
    // Prints the stored document (template of the causal's print model)
    // and writes the PDF copy; false when nothing was printed.
    bool Stampa_documento(bool nuovo);
    // The report designer on the causal's print template, over the print's
    // data sources.
    void Disegna_modello();
    // The designer on the picking list's template (print model PRELDDT).
    void Disegna_lista_prelievo();
    // The same for a reprint of the loaded document: its pages appended to
    // pagine, no question, the archive PDF left as it is; giacenze: the
    // customer's consignment stock printed under it.
    bool Ristampa_documento(report::PageList &pagine, bool giacenze);
    // Fills _CLIDADT with the summary printed under the document: the
    // packaging balances (IMBFDR) or the consignment stock (riepilogo).
    // Returns the rows written.
    int Riepilogo_cliente(bool giacenze, bool nuovo);

    struct Impl;

private:
    struct Tenuta_testata
    {
        Documento_trasporto &doc;
        ~Tenuta_testata();
    };
    bool Controlla_riga(uint32_t riga, Righe_viste &viste, bool &dettagli);
    // ristampa: a reprint into those pages; giacenze -1 as the causal says.
    bool Stampa_modello(bool nuovo, report::PageList *ristampa, int giacenze);
    bool Conferma_numero(int &numero);
    bool prezzaRiga(uint32_t articolo, bool riprezza, bool domande);
    void Contesto_articolo(Contesto_prezzi &k);

    std::unique_ptr<Impl> d;
    uint32_t m_record_testata = 0;
    bool m_sola_lettura = false, m_bloccato_altrove = false;
};

// DICINT as stored: the protocol padded to 25, then the receipt date when valid.
QString Testo_dichiarazione_intento(const QString &protocollo, const QDate &data);

} // namespace vorn
