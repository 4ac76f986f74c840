#pragma once
// A stock movement while it is entered, changed or deleted: the header
// values, the line buffer _MOVDET (every MOVDET field plus the display and
// bookkeeping fields, PUNTA and ELIMINATO), the running totals, and the one
// contract every save and deletion follows:
//
//   validate -> lock -> number -> post -> release
//
//   1. Validation checks the header and walks the buffer (line values
//      TIPOMOV, DATACOS, COSTONET, IMPORTONET; VAT and revenue summaries;
//      totals) and asks its questions before any lock is taken.
//   2. The save locks are taken in the global order of Blocchi_documento:
//      whole tables (MOVDET, a new movement's MOVMAG, FORNALT, a new
//      TOTFAT, CLIDEPAR, ARTLOT), then records (the header, TAB_MAG record
//      1, the TOTFAT record, the card records, every article and vehicle
//      record of the stored and the new lines).
//   3. Under the locks the facts another workstation may have changed are
//      read again: the TOTFAT status ("posted to accounting"), the counters
//      of TAB_MAG record 1 (movement and receipt numbers), the card.
//   4. Posting runs inside one Registrazione bracket: each stored line is
//      reversed from its stored values (MOVDET record PUNTA, the ...PRE
//      fields, its order line RECOCFPRE), then the new line is written and
//      applied (stock, last cost, price lists when asked, its order line
//      RECOCF); the header, the order states, the TOTFAT record, the job
//      sheet with its parts' workshop commitment and the card follow. A
//      workstation that dies anywhere in here leaves a journal that the
//      next start undoes.
//   5. The locks are released; a failure at any step releases them too and
//      undoes what the bracket wrote. Only then the receipt of a retail
//      movement goes to the register (a failure there leaves the movement
//      posted).
// Deletion runs the reverse half of step 4 for every stored line.
//
// The routines show their messages through the message services (the
// texts are the movement form's) and return false; campo_errore names the
// control the form should focus.

#include "lib/documenti/documento_base.h"
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;
struct Impostazioni_cassa;

struct Testata_movimento
{
    int numero = 0; // 0: assigned at the save
    QDate data;
    int causale = 0;
    int mmcc = 0, ssss = 0;
    int pagamento = 0;
    int dep_entra = 0, dep_esce = 0;
    int listino = 1;
    double sconto1 = 0, sconto2 = 0, scontopag = 0;
    int n_document = 0;
    QDate data_doc;
    int numfat = 0;
    QDate datfat;
    int commessa = 0, codper = 0, n_lavoffic = 0;
    int ncard = 0;
    uint32_t record_carta = 0;
    uint32_t record_scheda = 0; // the job sheet (OFFICINA) or coupon (TAGLIAND) a workshop causal unloads
    QString cfidelity, sco_n, tipopagcas;
    QDate sco_d;
    bool cliente_esente = false; // the party's NOTE2 holds "--"; a customer's spares the minimum-price check
};

// What the header edits show at the save, against the codes the form has
// applied (testata). Left unread, the applied codes stand for the edits.
struct Valori_digitati
{
    bool letti = false;
    QString data;    // registration date as typed ("dd.mm.yyyy")
    int causale = 0; // causal edit
    int mmcc = 0, ssss = 0;
    bool pagamento_attivo = false;
    int pagamento = 0;
    int n_lavoffic = 0;
    bool ncard_attivo = false;
    int ncard = 0;
};

struct Totali_movimento
{
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0;
    // Six VAT slots.
    QString iva[6];
    double imponibile[6] = {}, imposta[6] = {};
    // Per slot: goods, document discount, charges, net goods; the discount
    // text ("10+5") of slot 1.
    double merce_slot[6] = {}, sconto_slot[6] = {}, spese_slot[6] = {}, netta_slot[6] = {};
    QString sconti_slot;
    // Per slot the rate as the summary words it ("22,00%", an exemption).
    QString aliquote_slot[6];
    // Revenue accounts: key MMCC+SSSS (4+4, right-aligned) and amount.
    QStringList conti;
    std::vector<double> ricavi;
    // Running totals kept line by line (tmer and tspe are the net goods
    // and charges meanwhile): VAT-inclusive goods and charges, quantity,
    // the document discount on both, and the retail sale total.
    double merce_lorda = 0, spese_lorde = 0, qta_totale = 0;
    double sconto_equivalente = 0, sconto_netto = 0, sconto_lordo = 0, totale_vendita = 0;
    // Summary extras: goods given as discount ("SM"), gifts, virtual stamp-duty base.
    double sconto_merce = 0, omaggi = 0, base_bollo = 0;
};

// The deposits a causal asks for: the one of its stock sign ("+" entry,
// "-" exit), both for a transfer (kind "M") with any other sign.
struct Depositi_richiesti
{
    bool entra = false, esce = false;
};
Depositi_richiesti Depositi_causale(const QString &tipo, const QString &giacenza);

// Causal data the movement needs (CAUSAMAG, code = record number).
struct Dati_causale_movimento
{
    int codice = 0;
    QString tipo, cli_for, officina;
    bool agg_tf = false, costo_ult = false, card = false, scontrino = false;
    int cs_contab = 0;
    bool valorizzata = false; // CAR_VALORE or SCA_VALORE set
    bool merci = false;       // posts to goods accounts (MERCI "S")
    // Line kinds the causal allows (SELARTICO, a used-vehicle causal) and
    // the kind of a new line.
    QString tipi_riga = QStringLiteral("AMV"), tipo_riga = QStringLiteral("A");
};

// A line added by a program (demo, tests, imports): the code is looked up
// in ARTICOLI, MEZZI or ARTVAR by kind.
struct Nuova_riga_movimento
{
    QString tipo = QStringLiteral("A");
    QString articolo, desc, um, iva, telaio, lotto;
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0;
    double preiva = 0;  // VAT-inclusive price; when set it decides the net one
    double importo = 0; // amount of a line entered by amount (".1", ".5", expenses)
    int colore = 0, taglia = 0;
    bool garanzia = false;
};

class Movimento_magazzino : public Documento_base
{
public:
    Movimento_magazzino();
    ~Movimento_magazzino();

    // Opens the tables through the catalogue (all or nothing) and creates
    // the line buffer in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();

    // A new movement: buffer emptied, header cleared, locks released.
    void Nuovo();

    Testata_movimento testata;
    Valori_digitati digitati;
    Totali_movimento totali;
    Dati_causale_movimento causale;
    QString campo_errore; // control to focus after a refusal

    // Reads the causal into `causale`; false (with message) when it is
    // missing, deleted or of a kind the form does not enter.
    bool Applica_causale(int codice, bool messaggio = true);

    // The buffer and the tables (open while Aperto()).

    // Appends a line to the buffer; false with a message when the code is
    // unknown.
    bool Aggiungi_riga(const Nuova_riga_movimento &riga);
    // Looks up the code of the current buffer line and fills its data
    // (RECART, description, unit, VAT, price by partner kind).
    bool Dati_articolo_riga(bool messaggio = true);
    // The price increase of the movement's payment term (MAGGIORAZI):
    // customers only, else 0.
    double Maggiorazione_pagamento();
    // A counter-sale bar code carrying the price (retail causals, the
    // settings on): the article it names, found and with zeros in the
    // price positions of its own bar code, and the VAT-inclusive price.
    // False: an ordinary code.
    bool Codice_con_prezzo(const QString &testo, QString &articolo, double &prezzo);
    // The current line filled from its code as Dati_articolo_riga does,
    // then priced from such a bar code: the price made net of VAT, no
    // discounts, quantity 1.
    bool Dati_articolo_prezzo_codice(double prezzo);
    // Recomputes the current buffer line's IMPORTO and IMPIVA (and
    // LP_IMPORTO) from its prices; lines entered by amount keep theirs.
    void Calcola_importo_riga();
    // A price typed in the net (ivato false) or the VAT-inclusive column of
    // the current line: the other one follows from the line's VAT rate.
    void Imposta_prezzo(double valore, bool ivato);
    // A value typed in a value column of the current line (QTA, PREZZO,
    // PREIVA, IMPORTO, IMPIVA, SCONTO1, SCONTO2, SCONTOLIST): its questions
    // and refusals; false refuses the value.
    bool Controlla_valore(const QString &campo, double valore);
    // A quantity with decimals where the settings want whole ones (MOD_CON2
    // "N"): refused with its message.
    bool Quantita_intera_rifiutata(double quantita);
    // An amount typed in the net (ivato false) or VAT-inclusive column of
    // the current line: the price or the first discount is worked back
    // from it (lines entered by amount keep it as typed).
    void Imposta_importo(double valore, bool ivato);
    // After a price or discount of a retail sale or an unload: warns when
    // the line is sold below cost or the minimum markup.
    void Avviso_prezzo_minimo();
    // Running totals: the current buffer line taken out ('-') or put back
    // ('+', its amounts worked out again); deleted lines count nothing.
    // Gives the line's IMPORTO after the call (0 past the last line).
    double Importo_dettaglio(char segno);
    // Running totals rebuilt from every live buffer line's stored amounts.
    void Calcola_totali();
    // F8: the document total with its VAT split (retail: from the
    // VAT-inclusive amounts, the cent reconciled with the sale total).
    // False: no lines.
    bool Totale_documento();
    // The retail causals work on VAT-inclusive prices.
    bool Vendita_dettaglio() const;
    // The cash register is driven by command files for this causal.
    bool Cassa_attiva() const;

    bool Caricato() const { return m_record_testata != 0; }
    uint32_t Record_testata() const { return m_record_testata; }
    bool Contabilizzato() const { return m_contabilizzato; }
    // Loads a stored movement by number and date (6-digit key + yyyymmdd)
    // or by header record; false when not found (message when asked).
    bool Carica(int numero, const QDate &data, bool messaggio = true);
    bool Carica_record(uint32_t record);
    // The header record of the previous (-1) or next (+1) stored movement
    // of a kind browsed here, not loaded; 0 past the end or when abbandona,
    // asked before each record, gives up with true.
    uint32_t Scorri(int verso, const std::function<bool()> &abbandona = {});
    // Run by the load once the header and its causal are read, before the
    // job sheet or coupon, the card and the lines: the form shows the
    // header there.
    std::function<void()> testata_letta;
    // Run by the load for each line it reads, with the line's code.
    std::function<void(const QString &)> riga_letta;
    // True when a movement with that number exists (any date); data gets its date.
    bool Numero_usato(int numero, QDate *data = nullptr);
    int Prossimo_numero();
    // The retail sale (kind V) stored with that document number: its
    // movement number (0 for none) and, in data, its date.
    int Vendita_con_documento(int documento, QDate *data = nullptr);

    // F10: validation, locks, numbers, posting, release. False: nothing
    // posted (message shown unless the user gave up a lock).
    bool Salva();
    // What the save is doing (first status panel); its walk over the lines
    // goes through avanzamento below. May be empty.
    std::function<void(const QString &)> stato;
    // F3 after the confirmation: reverses and deletes the loaded movement.
    // bloccato runs once the deletion's locks are held, before anything is
    // deleted.
    bool Elimina(const std::function<void()> &bloccato = {});

    // Orders whose lines the movement takes (one 22-character chunk each:
    // number right-aligned to 6, yyyymmdd, "R", header record to 6 zeros,
    // "X"); their headers stay locked while the movement is on screen.
    QString ordini_presi;

    // Lines the last validation refused (for tests and the form).
    int Righe_vive();

    // Retail sales accept one article on several lines without asking
    // (option _CODICIUGUALI).
    bool codici_uguali = false;
    // Options of M_GESMOV.ini the save reads: the causals that require the
    // staff code (CAUXPER), the user's cash register (_REGISTRATORE) and the
    // VAT codes of its seven departments (_REPARTON1.._REPARTON7); the last
    // two come from the register's settings (Imposta_cassa).
    QString cauxper;
    int registratore = 0;
    QStringList reparti_iva;
    // The form's own configurable checks (M_GESMOV.ini [CONTROLLI]); false
    // stops the save (the check has told the user).
    std::function<bool()> controlli_personalizzati;
    // The walk over the lines of F8 and of the save: line n of totale.
    std::function<void(uint32_t n, uint32_t totale)> avanzamento;
    // [ATTIVA] options: AGGIORNALISTINI (a supplier load that updates the
    // last cost asks whether the price lists are recalculated) and
    // _TIPOPAGCAS (a retail movement asks the cash payment kind).
    bool opzione_listini = false, opzione_tipopagcas = false;
    // A cash payment kind chosen beforehand (testata.tipopagcas, e.g. on a
    // counter-sale panel) with its register code 1..5 and its description
    // (the card record of the receipt): no list is shown.
    int registratore_pagamento = 0;
    QString descrizione_pagamento;
    // _CAUSACAR: causal codes (3 digits each) whose article lines are
    // loaded at the price and list discount of the movement's list.
    QString causali_listino;
    bool Carico_a_listino() const;
    // _ACAPO with _TIPODOC: for those causal kinds an article line gets
    // quantity 1 and the grid goes on to a new line.
    bool acapo = false;
    QString tipi_acapo;
    bool Inserimento_rapido() const;
    // M_GESVFB.ini [DATI]: bar codes whose first p_len characters are one
    // of p_cod carry the price (p_ple digits from position p_pim, in
    // cents) after the article code.
    struct Codici_prezzo
    {
        QString p_cod;
        int p_len = 0, p_pim = 0, p_ple = 0;
        bool Attivi() const { return !p_cod.trimmed().isEmpty() && p_len > 0 && p_pim > 0 && p_ple > 0; }
    };
    Codici_prezzo codici_prezzo;
    // The register settings of the user (scontrino_movimento.h), with its
    // number and departments; a causal with the register link issues its
    // receipt after the posting. Every caller sets the register here.
    void Imposta_cassa(const Impostazioni_cassa &c);
    const Impostazioni_cassa &Cassa() const;
    // The cash payment kind the last save took (its description; empty
    // when none was chosen).
    const QString &Descrizione_pagamento_cassa() const;
    // The receipt of the last save went to the register (command and start
    // files written).
    bool scontrino_emesso = false;
    // Its command file was written, even when the start file then failed
    // (the driver may still take it: no paper copy).
    bool scontrino_scritto = false;
    // The sale comes from the counter sale: its receipt is written with the
    // counter sale's formats (Regole_scontrino_banco) and the checks speak
    // of the document in the counter sale's own words.
    bool scontrino_banco = false;
    // The counter sale's typed receipt number stays as typed (checked again
    // under the save's locks, the counter left alone) instead of giving way
    // to the counter's next.
    bool scontrino_digitato = false;
    // F3 of a retail sale: the receipt testata.sco_n of testata.sco_d is
    // cancelled on the register under the deletion locks, before anything
    // is deleted (the form sets it after the operator's choice).
    bool annulla_scontrino = false;

    struct Impl;

private:
    // The checks of one buffer line at the save; false: refused (shown).
    struct Stato_righe;
    bool Controlla_riga(uint32_t riga, Stato_righe &s);
    bool Controlla_testata(bool modifica);
    // A typed number of a new movement is free and not above the counter;
    // false: refused (shown), campo to focus.
    bool Numero_libero_digitato(const char *campo);
    // Closing steps of a retail movement: the cash payment kind and the
    // cash dialog of a sale on the register. False: the operator gave up.
    bool Pagamento_cassa(bool modifica);
    // The order reference of the buffer line being loaded: kept and its
    // order header locked, or dropped when the order line is gone. False:
    // the header is locked by another workstation (shown).
    bool Riferimento_ordine(const QString &tipo_salvato);
    // The VAT split and totals of every live line (validazione: the line
    // values are written and the revenue summary built, refusals shown).
    bool Riepilogo(bool validazione);
    void CalcoloTotali();

    std::unique_ptr<Impl> d;
    uint32_t m_record_testata = 0;
    bool m_contabilizzato = false;
};

// Documents that need the accounting hand-over record TOTFAT.
bool Movimento_con_totfat(const Dati_causale_movimento &causale, int numero_documento, const QDate &data_documento);

// Fits value into the numeric field of t (width and decimals)? Otherwise
// errore names field and value.
bool Valore_nel_campo(const Tabella &t, const char *campo, double valore, QString &errore);

} // namespace vorn
