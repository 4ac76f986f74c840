#pragma once
// An invoice or credit note while it is entered or viewed: the header
// values, the causal, the customer, the line buffer _FATMOV (every FATMOV
// field plus the work fields, PUNTA and ELIMINATO), the running totals of
// the lines, the transport cost of an accompanying invoice and the full
// totals with the VAT summary shown by F8. Saving belongs to the
// confirmation; this class only loads and releases.
//
// Invariants:
//   1. Nothing here writes FATTURE, FATMOV, FATALT or any progressive.
//   2. The running totals are the sum of the contributions of the live
//      lines (not deleted, ELIMINATO 0): every change of a line is made
//      between Importo_dettaglio('-') and Importo_dettaglio('+').
//   3. A stored invoice is loaded with its FATTURE record locked without
//      waiting; held elsewhere, sent, posted or collected it is read-only.
//      Ok_LockF10(false) (every reset) releases every lock it holds.
//   4. Stored ".4", ".6", ".8" lines never reach the buffer (the
//      confirmation writes them again); ".9" only on a read-only invoice.

#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/testata_vendita.h"
#include "lib/registrazioni/base/ddt_fatturati.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QVariant;

namespace vorn {

class Table;
class Tabella;
struct Contesto_prezzi;

struct Testata_fattura : Testata_vendita
{
    QString rifbolle;
    int numriffat = 0;
    int deposito = 0; // DEPUSCITA, DEPENTRATA for a credit note
    double spesecli = 0;
    QString tipopagcas, descrizione_pagcas; // cash payment kind of the down payment (TAB_TPA)
    int n_lavoffic = 0, ncontra = 0;
    QDate dcontra, datarifiva;
    int iva17ter = 0;
    QString file_pa;
    bool inviata = false;
    // FATALT
    int bollo_vir = 0;
    double bollo_imp = 0;
    QString ra_tipo, ra_cspa;
    double ra_alqr = 0, ra_alqc = 0;
    QString nfatfor, idsdi;
    QDate dfatfor;
    QString sc_matrico, sc_numero; // the fiscal receipt the invoice refers to
    QDate sc_data;
};

// What the causal decides (CAUSAMAG, code = record number).
struct Dati_causale_fattura
{
    int codice = 0;
    QString descrizione, tipo; // F A R D H L N K
    int contatore = 0;         // CONTA_DC 1..30
    QString sezionale, modulo, trasporto, tipo_xml, giacenza;
    bool ritenuta = false, merci = false, aggiorna_totali = false, maturato = false;
    int stato_fatturato = 0; // 1 FATTURATO1, 2 FATTURATO2
    QString tipo_scheda;     // "S", "T" or empty
    QString tipi_riga = QStringLiteral("AV"), tipo_riga = QStringLiteral("A");
    bool vendita_usato = false, permuta = false;
    bool fattura_fornitore = false; // self-invoice: supplier invoice data open
    QString sconti_gruppo;          // SCONTIGRUP: "S", "L" or other
    int deposito = 0;
    int commessa = 0;

    bool Con_pagamento(bool pagamento_nc) const;
    bool Con_acconto() const;
};

// The customer as the invoice sees it.
struct Dati_cliente_fattura
{
    uint32_t record = 0;
    QString ragione, indice_pa, pec, partita_iva, codice_fiscale, esenzione, iva_agevolata;
    QString nazione = QStringLiteral("IT"); // CODISO, "IT" when empty
    int split_payment = 0;
    int regione = 0;
    bool ecocontributo = false;
    bool prezzo_minimo_escluso = false;
    // EDI invoices (DOC_EDI.ini): on for this customer, and its identifiers
    // with their types (invoicee NAI, supplier NAS, receiver).
    bool edi = false;
    QString edi_intestatario, edi_intestatario_tipo, edi_fornitore, edi_fornitore_tipo, edi_destinatario,
        edi_destinatario_tipo;
};

// The charge lines of a stored invoice as they were written (".4" bank
// charges, ".6" customer charges, ".8" instalment stamps): a change of the
// invoice charges them again with these VAT codes, prices and accounts
// instead of the current settings. Empty codes: not stored.
struct Addebito_caricato
{
    QString descrizione, iva;
    double prezzo = 0; // ".4": the charge per instalment
    int mmcc = 0, ssss = 0;
};
struct Addebiti_caricati
{
    Addebito_caricato banca, cliente, bolli;
    // The stored environmental contribution (TECO) and its VAT code
    // (CODIVAECO, upper case): what a reprint charges.
    double eco = 0;
    QString iva_eco;
};

// One row of the F8 summary.
struct Riga_totale
{
    QString testo, segno;
    double importo = 0;
};

// A charge line the confirmation appends by itself (".7" eco contribution,
// ".9" stamp duty, ".6" customer charges, ".4" bank charges, ".8"
// instalment stamps): amount before VAT and the revenue account.
struct Addebito_fattura
{
    QString codice, descrizione, iva, um;
    double qta = 0, prezzo = 0, importo = 0;
    int mmcc = 0, ssss = 0;
};

// How the totals enter the lines and charges into the VAT summary: F8
// lets Ripartizione_iva_riga show its own messages and counts the eco
// contribution among the charges; the save passes the document date,
// checks rate against nature, names the refusal itself and keeps the eco
// contribution in the slots' own column ("++"); the print of a stored
// invoice works its figures out as the save did, without messages; the
// reprint as the print, with the stored eco contribution in place of the
// lines' one.
enum class Modo_totali { anteprima, conferma, stampa, ristampa };

// What one line adds to the totals (Somma_riga_totali).
struct Valore_riga_fattura
{
    QString speciale; // Codice_riga_speciale of the code
    QString um;       // upper case, two wide
    bool garanzia = false;
    bool spesa = false; // a special line or a charge code: its amount counts, untouched by discounts
    bool merce = false; // goods valued by quantity and price less the line and document discounts
    double valore = 0;  // the line value: the goods net for merce, else IMPORTO
    int stato_iva = 0;  // of its entry into the VAT summary (IVA_...), 0 also when it takes none
};

// The totals of the whole document (what F8 shows).
struct Totali_fattura
{
    Riepilogo_iva riepilogo;
    double merce = 0, sconto = 0, netto = 0, spese = 0, imponibile = 0, iva = 0, documento = 0;
    double base_bollo = 0, sconto_merce = 0, iva_omaggi_im = 0, omaggi = 0, bolli_rate = 0;
    double netto_righe = 0, totale_righe = 0;
    double bollo = 0, spese_cliente = 0, ecocontributo = 0, ritenuta = 0, base_ritenuta = 0;
    double ecocontributo_riepilogo = 0; // the slots' eco column: the "++" amounts before VAT
    double disponibile = 0, spese_bancarie = 0, acconto = 0, netto_a_pagare = 0;
    double acconto_digitato = 0; // the down payment before a cash instalment takes its place
    bool differita = false;      // a deferred run's: a down payment above the total is dropped
    bool split_payment = false;
    double rate[8] = {};
    double spese_rate[8] = {}; // stamp charge of each instalment
    QString scadenze[8];       // due dates "dd.mm.yyyy"
    QString etichette[8];
    int stato_iva = 0;                          // first refusal of the VAT summary (IVA_...)
    QString iva_rifiutata, addebito_rifiutato;  // its VAT code, and the charge (".7" ...) it came from
    double merce_articoli = 0, provvigioni = 0; // article goods net; commission of the lines (with an agent)
    struct Contesto
    {
        Modo_totali modo = Modo_totali::anteprima;
        bool eco_attivo = false; // both eco switches on (causal kind and customer)
        QString iva_eco, sconti; // the eco code's VAT code; the document discounts as text
        int eco_conto[2] = {};
    } contesto;                             // set by Inizia_totali
    std::vector<Addebito_fattura> addebiti; // in the order they are appended
    // The virtual stamp where the stamp rule applies (kinds "FARDHLN",
    // TAB_MAG BOLLO_CLI and LIMITE_CLI above 0): the computed one, or the
    // one typed on the form, as the save's questions choose.
    struct Scelta_bollo
    {
        double base = 0, limite = 0; // the taxable subject to the stamp, the threshold
        double calcolato = 0;        // BOLLO_CLI above the threshold, else 0
        double manuale = 0;          // typed (AE_BOLLO_IMP)
        bool addebitabile = false;   // the customer may be charged (".9" line)
        double importo = 0;          // out: the stamp of the document (calcolato when not set)
        bool addebita = true;        // out: with addebitabile, charged to the customer
    };
    std::function<bool(Scelta_bollo &)> scelta_bollo; // the save's questions; false stops (bollo_fermato)
    bool bollo_fermato = false;
    double bollo_documento = 0;     // the stamp declared, charged or not
    QStringList avvisi;             // the messages of the computation, in order
    std::vector<Riga_totale> righe; // the 25 rows of the summary
};

// A line added by a program (tests, imports).
struct Nuova_riga_fattura
{
    QString tipo = QStringLiteral("A");
    QString articolo{}, desc{}, um{}, iva{};
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0;
    bool prezzo_dato = false;
    double importo = 0; // amount of a ".1"/".5" line
    int colli = 0;
    QString garanzia{};
};

// The stock figures of the current line's article or vehicle.
struct Scorte_riga
{
    double giacenza = 0, impegnato = 0, ordinato = 0, disponibile = 0;
    QString ubicazione, ubicazione2, classe_sconti;
};

class Documento_fattura : public Documento_base
{
public:
    // buffer: the line buffer's work table (another form's own name lets
    // two documents stand open on one workstation).
    explicit Documento_fattura(const QString &buffer = QStringLiteral("_FATMOV"));
    ~Documento_fattura();

    // Tables through the catalogue (all or nothing), the line buffer in the
    // workstation's work area. False: shown.
    bool Apri();
    void Chiudi();

    // A new document: buffer emptied, header, totals and causal cleared,
    // every lock released.
    void Nuovo();

    Testata_fattura testata;
    Dati_causale_fattura causale;
    Dati_cliente_fattura cliente;
    Progressivi_righe progressivi;
    double costo_trasporto = 0;
    bool pagamento_nc = false;           // option ATTPAGNC
    Addebiti_caricati addebiti_caricati; // of a loaded invoice
    // The transport documents whose lines a new deferred invoice took, as
    // they were when taken (Preleva_ddt_fattura).
    std::vector<Ddt_atteso> ddt_prelevati;

    // The year's record of TAB_AUV (cached); false with the message when
    // the year was not initialised.
    bool RicercaTabella(int anno, bool messaggio = true);
    uint32_t Record_anno_contatori() const { return m_record_anno; }

    // The first TAB_MAG record (the settings), read again from disk; while
    // an Una_lettura_magazzino of this document lives, once for all.
    Tabella &Magazzino();
    class Una_lettura_magazzino
    {
    public:
        explicit Una_lettura_magazzino(Documento_fattura &documento);
        ~Una_lettura_magazzino();
        Una_lettura_magazzino(const Una_lettura_magazzino &) = delete;
        Una_lettura_magazzino &operator=(const Una_lettura_magazzino &) = delete;

    private:
        Documento_fattura &m_doc;
    };

    // Reads the causal; caricamento checks it against the stored kind,
    // counter and section. False: shown.
    bool Applica_causale(int codice, bool caricamento, bool messaggio = true);
    // AU_NUMk + 1 of the year.
    int Prossimo_numero();

    // Reads the customer MMCC/SSSS; bloccato is set when NOTE2 is "**", and
    // such a customer is refused when rifiuta_bloccato.
    bool Applica_cliente(int mmcc, int ssss, bool *bloccato = nullptr, bool rifiuta_bloccato = true);

    // Appends a line; false with a message when the code is unknown.
    bool Aggiungi_riga(const Nuova_riga_fattura &riga);
    // Fills the current buffer line from its code (price of the header's
    // list, discounts, commission, points, list values, revenue account).
    // domande false: the customer's questions on an article were asked by
    // Articolo_ammesso already. riprezzo: an article line priced again for
    // another list keeps all but its price, discounts and commission.
    bool Dati_articolo_riga(bool messaggio = true, bool domande = true, bool riprezzo = false);
    // The current buffer line's references from its kind and code, its
    // values left as they are: RECART and RECTEL, and the article's data a
    // stored line does not keep (kind of charge, packages, points, group).
    void Riferimenti_articolo_riga();
    // The customer's questions on the article code of a line of kind tipo
    // (only stock articles have them); false when the user refused it.
    bool Articolo_ammesso(const QString &tipo, const QString &codice);
    // Blanks the current line but its kept trailing fields (another kind or
    // code starts the line anew).
    void Azzera_riga();
    // A code typed on the current line that makes it a special line (".1",
    // ".2", ".3", ".5"; only ".3" on a second-hand sale): the line takes it
    // with kind "V" and the special line's account. False for any other code.
    bool Riga_speciale_digitata(const QString &codice);
    // The current line in ('+', also rewriting IMPORTO, LP_IMPORTO,
    // PUNTI) or out ('-') of the running totals; result: its net amount.
    double Importo_dettaglio(char segno, bool trasporto);
    // The transport cost of an accompanying invoice from TAB_COST.
    void CostodelTrasporto();

    // A typed amount on the current line, taken out of the totals by the
    // caller: writes it with the price or discount that gives it. ivato is
    // asked whether the amount includes VAT (lines with a price and a
    // rate only). False: refused (shown), nothing written.
    bool Importo_digitato(double valore, const std::function<bool()> &ivato = {});

    // F8: everything from the buffer and the header; nothing written.
    // Modo_totali::stampa for the print of a stored invoice.
    Totali_fattura Totale_documento(Modo_totali modo = Modo_totali::anteprima);
    // F8 and the save compute the totals alike, in two halves: Inizia_totali,
    // then Somma_riga_totali for each buffer line that counts
    // (Riga_nei_totali) in record order; then Completa_totali (charges,
    // withholding, down payment, instalments, final sums, summary rows).
    Totali_fattura Inizia_totali(Modo_totali modo);
    // The current buffer line added to the line figures of T.
    Valore_riga_fattura Somma_riga_totali(Totali_fattura &T);
    void Completa_totali(Totali_fattura &T);

    // May the field of the current buffer line be edited now (line kind,
    // order link, special code, options below, read-only invoice).
    bool Cella_modificabile(const QString &campo);
    // The stock check of the current article line for a quantity (the
    // causal's stock sign, the document date "dd.mm.yyyy"); gives the
    // line's weight and packages. False: refused (shown). Other lines pass.
    // deposito: the exit deposit (1..32) when deposits are managed, else 0.
    bool Disponibilita_riga(double qta, const QString &data, bool controllo, int deposito, double &colli, double &peso);
    // The environmental contribution of the current line for a quantity:
    // the price of TAB_MAG.CODICEECO's miscellaneous code times it, on an
    // article line when the causal's kind and the customer take it; else 0.
    double Ecocontributo_riga(double qta);
    // The unit contribution of that code (0 when none), with its VAT code and
    // revenue account when asked.
    double Ecocontributo_unitario(Tabella &mag, QString *iva = nullptr, int *conto = nullptr);
    // Warns when the current article line is sold at or below cost (not on
    // credit notes and self-invoices); never refuses.
    void Avviso_sotto_costo();
    // The batch proposed for the current line's quantity: with batches
    // managed (TAB_MAG.GES_LOTTI "S"), not on credit notes and
    // self-invoices, the first batch of the article in the deposit that
    // covers it ("" when none). managed tells whether a batch was sought.
    QString Lotto_proposto(double qta, int deposito, bool &gestiti);
    // Stock, commitments and orders of the current line's article ("A") or
    // vehicle model ("M"); all 0 for other lines.
    Scorte_riga Scorte();
    // Where Enter moves from a grid column of the current buffer line (the
    // columns numbered from TIPO = 0 to NLOTTO = 29): 0 = end of the line,
    // -1 = the next column.
    int Colonna_successiva(int colonna);
    bool novalori = false;           // per-user option NOVALORI: no values on article lines
    bool prezzi_modificabili = true; // TAB_MAG.MODPREZZI not "N"
    bool imballi = false;            // returnable packaging managed
    // Returnable packaging for this invoice: on in the settings (attivi),
    // managed by the causal, and for every customer (tutti) or this one.
    bool Imballi_documento(bool attivi, bool tutti);
    bool qta_imballo1 = false, qta_imballo2 = false; // packaging quantities derived, not typed
    bool calcolo_colli = true;                       // option CALCOLO COLLI not 1: a line's packages counted
    bool pezzi_minimi = false;                       // option CONTROLLO PEZZI MINIMI 1: below one pack is told
    // What the pricing of an article line reads beyond the header.
    double maggiorazione_pagamento = 0; // CONDPAG MAGGIORAZI of the payment terms
    uint32_t record_destinazione = 0;   // CLIDESTI record chosen, 0 none
    QString cond_art, cond_cli;         // option file [ESCLUDI]
    QString lingua;                     // ARTTRA language of the descriptions, empty for none
    // Every live article line's description again: translated into lingua,
    // or the article's own. The count of lines changed.
    int Ripristina_descrizioni();

    bool Caricato() const { return m_record != 0; }
    uint32_t Record_fattura() const { return m_record; }
    bool Sola_lettura() const { return m_bloccato; }
    bool Bloccato_altrove() const { return m_altrove; }
    bool Contabilizzato() const { return m_contabilizzato; }
    bool Incassato() const { return m_incassato; }
    // Loads a stored invoice; false (shown) when its year or causal refuse.
    bool Carica_record(uint32_t record);
    // Lock set of the save; with false every lock is released.
    bool Ok_LockF10(bool blocca);

    struct Impl;

private:
    void Identita_edi(int mmcc, int ssss);
    void Spese_incasso_caricate(uint32_t record_totali);
    // Prices of an article line under the invoice's customer and header.
    Contesto_prezzi Contesto_articolo() const;
    // The article's two returnable packagings on the current line.
    void Imballi_articolo();
    // The current article line in lingua: -1 no translation, 0 translated,
    // 1 with its second description on a ".3" line right after it.
    int Traduci_riga(const QString &codice);
    std::unique_ptr<Impl> d;
    uint32_t m_record = 0;
    uint32_t m_record_anno = 0;
    int m_anno = 0;
    bool m_bloccato = false, m_altrove = false, m_contabilizzato = false, m_incassato = false;
};

// Net and gross price of a trade-in vehicle: mode 1 the gross was typed,
// any other the net; both are rewritten.
void CalcoloprezzoUSA(int modo, double aliquota, double &netto, double &lordo);

// The text a read-only invoice is announced with ("" when changeable).
QString Testo_documento_bloccato(bool inviato, bool contabilizzato, bool incassato);

// Shown text of a numeric line field (quantities, prices, discounts,
// packages ...); the value as stored for any other field.
QString Testo_valore_riga(const QString &campo, const QVariant &valore);

// Whether a buffer line counts for the totals: live, with a code, and not
// an eco-contribution line (".7" is the save's own charge line).
bool Riga_nei_totali(const Table &riga);

// Exact membership of a code in a "|"-separated list ("|TD16|TD17"), in
// any case; with maiuscole_minuscole the case must match as well.
bool Codice_in_elenco(const QString &codice, const QString &elenco, bool maiuscole_minuscole = false);

} // namespace vorn
