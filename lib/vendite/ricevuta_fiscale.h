#pragma once
// A fiscal receipt (RICEVUTE, lines RICMOV) while it is entered, viewed,
// saved, deleted or cancelled. The lines live in the buffer _RICMOV (every
// RICMOV field, the work fields, PUNTA and ELIMINATO).
//
//   save:   checks -> locks -> under them: the stored header live and not
//           taken over, the sheet still open, the number checked again and
//           the counter moved -> bracket { reverse stored lines, write and
//           apply new lines, header, TOTFAT "IC", order states, sheet }
//   delete: locks -> under them the same re-reads -> bracket { reverse
//           every stored line, lines gone (or kept for a cancellation with
//           STATO 1), TOTFAT gone, order states, sheet given back, counter
//           back when the receipt was the last of its series }
//
// Invariants:
//   1. Nothing is written before every check has passed and every lock is
//      held; every write is inside one Registrazione bracket (counters
//      included, through Scrivi_contatore).
//   2. A stored receipt is loaded with its RICEVUTE record locked without
//      waiting; held elsewhere, taken over by accounting (TOTFAT STATUS > 0)
//      or cancelled it is read-only: a save only reprints, a deletion is
//      refused. Under the save and delete locks the header is read again:
//      deleted, cancelled or taken over since, the operation is refused, so
//      no stored line is reversed twice.
//   3. The causal, counter and series of a loaded receipt never change; the
//      reversal uses the stored deposit, discounts and lines (the PRE
//      fields of the buffer).
//   4. The running totals are the sum of the live lines' shares: every
//      change of a line is made between Importo_dettaglio('-') and ('+').
//   5. A job sheet or coupon is closed only when it is still open under its
//      lock; the orders whose lines were taken stay locked until the save
//      or the next Nuovo().

#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/registrazioni/fattura_registrazione.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;
struct Lista_prelievo;

struct Testata_ricevuta
{
    int numero = 0; // 0: assigned at the save
    QDate data;
    QString sigla, note, tipopagcas;
    int mmcc = 0, ssss = 0;
    int deposito = 0; // 1..32 with several deposits, else 0
    int listino = 1;
    double sconto1 = 0, sconto2 = 0;
    int commessa = 0;
    int n_lavoffic = 0; // the job sheet or coupon taken
    // What the header fields show when the save starts, checked against the
    // causal and customer applied (-1: not read, taken as applied).
    int causale_digitata = -1, mmcc_digitato = -1, ssss_digitato = -1, n_lavoffic_digitato = -1;
    QString data_digitata; // null: not read
};

// What the causal decides (CAUSAMAG, code = record number).
struct Dati_causale_ricevuta
{
    int codice = 0;
    QString descrizione, tipo, sezionale, modulo, giacenza, sconti_gruppo;
    QString officina;  // "S" job sheet, "T" coupon, else empty
    int contatore = 0; // CONTA_DC 1..30
    int cs_contab = 0;
    int deposito = 0, commessa = 0;
    bool aggiorna_totali = false; // AGG_TF "S"
    bool merci = false;           // MERCI "S": every line needs its revenue account
};

struct Dati_cliente_ricevuta
{
    uint32_t record = 0;
    QString nome;
    bool senza_ricarico = false; // NOTE2 holds "--"
};

// The form's options (GESRIC.ini) the document applies.
struct Opzioni_ricevuta
{
    bool salva_negato = false, elimina_negato = false; // the user's Salva / Elimina = 1 (not lifted)
    int prezzo = 0, qta = 0; // 1 or 2: a zero price / quantity needs the administrator's password
    bool novalori = false;
    bool genera_pdf = false;
    bool prezzi_modificabili = true; // TAB_MAG MODPREZZI not "N"
    bool conferma_prezzi = false;    // MODPREZZI "C"
    bool quantita_intere = false;    // MOD_CON2 "N"
    bool codice_iniziale = false;    // DISCOTRA "S": new lines start on the code
    bool controllo_giacenza = true;
};

// A line added by a program (demo, imports, tests) or by the grid.
struct Nuova_riga_ricevuta
{
    QString tipo; // empty: "A" (special codes: "V")
    QString articolo, desc, um, iva, garanzia;
    double qta = 0;
    bool prezzo_dato = false;
    double prezzo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0;
    double importo = 0; // ".1", ".5" and amount-only codes
    // From a customer order line (ORDMOVC record), with its residual.
    uint32_t riga_ordine = 0;
    int ordine = 0, dettaglio = 0;
    QDate data_ordine;
    double residuo = 0;
};

struct Riga_totale_ricevuta
{
    QString testo, segno;
    double importo = 0;
};

// The totals of the receipt (F8 and the save).
struct Totali_ricevuta
{
    Riepilogo_iva riepilogo;
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0;
    double base_bollo = 0, sconto_merce = 0, iva_non_detraibile = 0, omaggi = 0, ecocontributo = 0;
    bool split_payment = false;
    int stato_iva = 0;     // first refusal of the VAT summary (IVA_...)
    QString iva_rifiutata; // its code
    uint32_t riga_rifiutata = 0;
    std::vector<Riga_totale_ricevuta> righe; // the 13 rows of F8
};

// What one line adds to the running totals (13 columns of the grid).
struct Quota_riga_ricevuta
{
    double importo = 0; // written into IMPORTO on '+'
    double merce = 0, spese = 0, quantita = 0;
};
// The share of a line: units "SM"/"OM" and warranty lines are valued but
// count only in the quantity; ".1", ".3", ".5" and amount-only codes keep
// their IMPORTO as expenses.
Quota_riga_ricevuta Quota_riga_ricevuta_di(const Dati_importo_riga &d, const QString &garanzia);

// The F8 label of the document discounts: "Totale Sconto" or
// "Totale Sconto (% 10+5)".
QString Etichetta_sconto_ricevuta(const QString &sconto1, const QString &sconto2);

// The PDF copy of a receipt: "25_000012-A_01_ricevuta.pdf".
QString Nome_pdf_ricevuta(int numero, const QDate &data, const QString &sezionale, int contatore);

class Ricevuta_fiscale : public Documento_base
{
public:
    // buffer: the line buffer's work table (another name lets two receipts
    // stand open on one workstation).
    explicit Ricevuta_fiscale(const QString &buffer = QStringLiteral("_RICMOV"));
    ~Ricevuta_fiscale();

    // Tables through the catalogue (all or nothing), the buffer in the
    // workstation's area. False: shown.
    bool Apri();
    void Chiudi();
    // A new receipt: buffer emptied, header, causal, customer and totals
    // cleared, every lock released (the taken orders' too).
    void Nuovo();

    Testata_ricevuta testata;
    Dati_causale_ricevuta causale;
    Dati_cliente_ricevuta cliente;
    Totali_correnti correnti;
    Opzioni_ricevuta opzioni;
    QString campo_errore;
    Totali_ricevuta totali;      // of the last save
    Conti_ricavo ricavi;         // of the last save
    int numero = 0;              // given by the last save
    uint32_t record_salvato = 0; // its RICEVUTE record
    // The save's words: the line reached (" Riga i di n ...") and the
    // posting under way; at loading, the code of each line read.
    std::function<void(const QString &)> avanzamento, stato;
    // The orders whose lines were taken (22-character entries, see
    // ordini_movimento.h) and the list as loaded.
    QString ordini_presi, ordini_caricati;
    // The configurable checks ([CONTROLLI] of GESRIC.ini); false stops.
    std::function<bool()> controlli_personalizzati;
    // After a save, its locks released: the print.
    std::function<void()> uscite;

    // The year's record of TAB_AUV; false with the message when the year
    // was not initialised.
    bool RicercaTabella(int anno);
    // The year whose counters' record was last found (0: none yet).
    int Anno_contatori() const { return m_anno; }
    // Reads the causal; caricamento checks it against the stored kind,
    // counter and series. Every refusal is false, with its message.
    bool Applica_causale(int codice, bool caricamento = false);
    // AU_NUM<k> + 1 of the year.
    int Prossimo_numero();
    // The customer MMCC/SSSS (0/0: none). interattivo takes its list and
    // discounts. False when missing.
    bool Applica_cliente(int mmcc, int ssss, bool interattivo = true);
    // The payment kind of TAB_TPA (receipt kinds); false when missing.
    bool Applica_pagamento(const QString &codice, QString *descrizione = nullptr);

    // Appends a line, looked up and priced; false (shown) when the code is
    // unknown or refused.
    bool Aggiungi_riga(const Nuova_riga_ricevuta &riga);
    // Another kind or code typed on the current line: its values blanked,
    // quantity included, the stored version it reverses kept (PUNTA,
    // ELIMINATO, the PRE fields). The caller has the line out of the totals.
    void Azzera_riga();
    // Fills the current buffer line from its kind and code (ARTICOLO set).
    bool dati_articolo(bool messaggio = true);
    double Importo_dettaglio(char segno);
    // A value typed into a column of the current line (UM, IVA, QTA,
    // PREZZO, IMPORTO, GARANZIA, SCONTO1, SCONTO2, SCONTOLIST, MMCC_MERCI,
    // SSSS_MERCI): checked and stored with the totals kept. False: refused
    // (shown), the line unchanged.
    bool Valida_cella(const QString &campo, const QString &testo);
    // The stock check of the current article line with its messages (a
    // line brought in bulk is kept whatever it says).
    void Avviso_disponibilita();
    // May the column of the current line be edited.
    bool Cella_modificabile(const QString &campo);
    // Where Enter goes from column c (the grid's order: TIPO, ARTICOLO, DESC,
    // UM, IVA, QTA, PREZZO, IMPORTO, GARANZIA, SCONTO1, SCONTO2, SCONTOLIST,
    // MMCC_MERCI, SSSS_MERCI) of the current line: -1 the next column, 0 the
    // next line.
    int Colonna_successiva(int c);
    // Del on the current line: toggles ELIMINATO with the totals kept.
    void Segna_eliminata();

    // F8: the totals from the buffer; nothing written.
    Totali_ricevuta Totale_documento();

    bool Caricato() const { return m_record != 0; }
    uint32_t Record_ricevuta() const { return m_record; }
    bool Sola_lettura() const { return m_sola_lettura; }
    bool Bloccato_altrove() const { return m_altrove; }
    bool Contabilizzato() const { return m_contabilizzato; }
    // The loaded receipt's accounting record in TOTFAT, 0 when none.
    uint32_t Record_totali() const;
    bool Annullata() const { return m_annullata; }
    // The read-only announcement ("" when changeable).
    QString Testo_non_modificabile() const;
    bool Carica_record(uint32_t record);
    bool Carica(int numero, const QDate &data, int causale);

    // The job sheet or coupon of the causal's letter, by its number: found
    // and still open (a coupon inserted, quoted, waiting or worked; or the
    // loaded receipt's own), its record kept. False: shown when messaggi.
    bool Prendi_scheda(int numero, bool messaggi = true);
    uint32_t Record_scheda() const { return m_scheda; }
    // Every lock held on TAGLIAND let go, no coupon loaded.
    void Rilascia_tagliandi();
    // A new receipt of a job-sheet causal takes the sheet at OFFICINA
    // record: header (initials, customer without its list and discounts,
    // notes from frame and plate, list, discounts, deposit), a title line
    // and every line with its totals. The lines taken, 0 when refused
    // (shown; the caller starts over). Under a coupon causal the coupon at
    // that TAGLIAND record: kept locked until the receipt is done, number,
    // customer (optional), list and the object as notes.
    int Carica_scheda_officina(uint32_t record);

    // Ctrl+O on the current buffer line: after the question, every line of
    // its order (ORDINE and DATAORD) leaves the totals and the buffer (the
    // save removes the stored ones); the order leaves the taken list and,
    // on a new receipt, its header lock. False: no order or No.
    bool Togli_righe_ordine();

    // An order line taken into the receipt: its header locked (without
    // waiting; false when held elsewhere, shown) until the save or Nuovo().
    bool Blocca_ordine(uint32_t record_testata, bool messaggio = true);

    // Order picking: the customer's open order at that ORDCLI record laid
    // out in the work table _ORDRIC (a title row, then every line with a
    // residual or a value, chosen unless it cannot be taken), the order
    // locked. False (shown, nothing changed) when the order is another
    // customer's, delivered, already taken, held elsewhere, or a question
    // was answered No.
    bool Apri_ordine(uint32_t record_ordine);
    Tabella &Righe_ordine();
    // May the picking row at that record be chosen: an article, a misc code
    // or a value line (".1", ".3", ".5"), an article found only when its
    // stock allows the row's quantity. False: the reason shown when messaggi.
    bool Riga_ordine_sceglibile(uint32_t riga, bool messaggi);
    // The quantity of a picking row can be typed: not on a row marked
    // ELIMINATO nor on a value line (the title row among them).
    bool Quantita_ordine_modificabile(uint32_t riga);
    // A quantity typed on a picking row: refused (false, message shown) at
    // 0 or less, above the residual, or with decimals when quantities are
    // whole. An article the stock does not cover gets its residual back and
    // is unchosen (qta := the residual); else the row is chosen.
    bool Quantita_riga_ordine(uint32_t riga, double &qta);
    // Every picking row chosen when it may be (tutte), or none.
    void Scegli_righe_ordine(bool tutte);
    // The rows' amount still to deliver (units "SM" and "OM" left out).
    double Residuo_ordine();
    // The chosen rows of _ORDRIC into the lines, with their order
    // references and the residual at the time (3 decimals); the count of
    // lines taken, -1 when nothing was chosen or a chosen order line asks
    // more than its residual (shown, nothing taken). _ORDRIC is emptied;
    // the order stays locked while a line of it is in the receipt.
    int Preleva_ordine();
    // The picking given up: _ORDRIC emptied, a new receipt's order freed.
    void Abbandona_ordine();
    // The picking rows in record order (0), by kind and code (1) or by kind
    // and description (2), through the work index _ORDRIC1.NTX; record
    // order when it cannot be built.
    void Ordina_prelievo(int ordinamento);

    // The customer's open quote at that PREVENTI record: every usable line
    // added at once under a title line (an article not available comes with
    // quantity 0). The quote is not changed. The count of lines added, -1
    // when refused (shown) or a question was answered No.
    int Preleva_preventivo(uint32_t record_preventivo);

    // The print of the saved or loaded receipt on the causal's model (nuovo:
    // without the reprint question), with its PDF copy when genera_pdf is
    // on. The copy's path ("" when none); false in stampata when nothing
    // was printed.
    QString Stampa_documento(bool nuovo, bool *stampata = nullptr);
    // The report designer on the causal's model, fed like the print.
    void Disegna_modello();
    // The report designer on the picking list's model PRELFAT.
    void Disegna_prelievo();

    // " Lista Prelievo": the article lines not deleted, in their order, on
    // the model PRELFAT. True when printed.
    bool Stampa_prelievo(const Lista_prelievo &l);

    // F10. False with the message shown (nothing written). After a save
    // (or a deletion) the copy takes no further save until Nuovo() or a load.
    bool Salva();
    // Delete (annulla false) or cancel a loaded receipt, after the user's
    // confirmation. False: shown, nothing written.
    bool Elimina(bool annulla = false);

    struct Impl;

private:
    bool Controlli_testata();
    // The line checks of every confirmation, a reprint's too.
    bool Controlla_righe();
    void Riga_in_corso(uint32_t i, uint32_t n) const;
    QString stampa(bool nuovo, bool *stampata, bool designer);
    bool Numero_sotto_blocchi(int &n);
    bool Rileggi_salvata(const QString &operazione);
    std::unique_ptr<Impl> d;
    uint32_t m_record = 0, m_record_anno = 0, m_scheda = 0;
    int m_anno = 0;
    bool m_sola_lettura = false, m_altrove = false, m_contabilizzato = false, m_annullata = false;
    bool m_concluso = false; // saved or deleted: nothing more until Nuovo or a load
};

} // namespace vorn
