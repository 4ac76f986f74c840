#pragma once
// A customer order while it is entered, loaded, changed, confirmed or
// deleted: the header values, the line buffer _ORDMOVC (every ORDMOVC field
// plus the work fields, PUNTA and ELIMINATO), the down-payment buffer
// _ORDACCC, the running totals, the VAT summary, and the save and deletion:
//
//   check (Ok_Documento) -> locks -> number -> post -> release
//
// Invariants:
//   1. Nothing is written to ORDCLI, ORDMOVC, ORDNOTC, ORDACCC, PREVENTI or
//      a committed quantity before every check has passed and every save
//      lock is held; before that only the buffer lines receive their net
//      amounts (IMPNETTO).
//   2. A loaded order keeps its ORDCLI record locked (waited for in the lock
//      window) until the next order or the close; no workstation saves over
//      an order it did not load.
//   3. A number, typed or automatic, is checked under the TAB_MAG record
//      lock against every stored order; the counter N_ORDCLI moves only for
//      an automatic number and never goes back.
//   4. The delivered quantity QTACONS of a stored line belongs to the
//      delivering documents: the save takes it from the stored line (under
//      the ORDMOVC table lock), never from the buffer, so a delivery posted
//      after the load is not lost and the commitment moves by the residual
//      the stored line really had.
//   5. Commitment (IMPEGNATO of ARTICOLI, MEZZI, MEZZITEL) = the residual
//      QTAORD - QTACONS of every stored "A"/"M" line; the save takes back the
//      stored residual and adds the new one, the deletion takes it back. All
//      of it runs inside one Registrazione bracket: a workstation that dies
//      in it leaves a journal the next start undoes.
//   6. The deletion finds the stored lines, notes and down payments by the
//      order's NUMERO and DATA, so none is left behind, whatever the buffer
//      shows.
//
// The routines show their messages through the message services (the
// order form's texts) and return false; campo_errore names the control the
// form should focus.

#include "lib/documenti/documento_base.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/riepilogo_iva.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>

namespace vorn {

class Tabella;

struct Testata_ordine
{
    int numero = 0; // 0: assigned at the save
    QDate data;
    int causale = 0;
    QString sigla;
    QString stato = QStringLiteral("I"); // I, P, E (from the lines)
    int mmcc = 0, ssss = 0;
    int pagamento = 0;
    int listino = 1;
    QDate datacon, datault;
    QString note;
    int numrfor = 0;
    QDate datrfor;
    QString desti_cons, indir_cons, caplo_cons, referente;
    double sconto1 = 0, sconto2 = 0, scontopag = 0;
    int codage = 0;
    double provage = 0;
    int commessa = 0;
    int offnum = 0;
    QDate offdat;
    int numtra = 0;
};

struct Totali_ordine
{
    Riepilogo_iva riepilogo;
    double tmer = 0, tsco = 0, tnet = 0, tspe = 0, timp = 0, tiva = 0, tgen = 0, tmera = 0, tprov = 0;
    double sconto_merce = 0, omaggi = 0, iva_non_detraibile = 0;
    bool split_payment = false, iva_normale = false;
    double costo = 0;
    bool costo_incompleto = false;
};

struct Acconti_ordine
{
    double da_contabilizzare = 0, contabilizzati = 0, fatturati = 0, utilizzati = 0;
};

// The order causal (CAUSAMAG, code = record number, kind "O").
struct Dati_causale_ordine
{
    int codice = 0;
    QString descrizione, modulo;
    QString tipi_riga = QStringLiteral("AMV");
    QString tipo_predefinito = QStringLiteral("A");
    QString modo_sconti_gruppo;
    bool usato = false;
    int commessa = 0;
};

// The customer as the document keeps it.
struct Dati_cliente_ordine
{
    uint32_t record = 0;
    QString nome, iva, esenzione;
    int split_payment = 0;
    bool esente_ricarico = false; // NOTE2 holds "--"
};

// A line added by a program (demo, tests, imports) or by the grid.
struct Nuova_riga_ordine
{
    QString tipo; // empty: the causal's default kind
    QString articolo, desc, um, iva, telaio, nota;
    double qta = 0;
    bool prezzo_dato = false; // prezzo and discounts replace the computed ones
    double prezzo = 0, sconto1 = 0, sconto2 = 0;
    double importo = 0; // amount-only lines
};

// Settings of TAB_MAG the order uses.
struct Impostazioni_ordine
{
    QString sigla_obbligatoria; // SIGLAORDIN
    double maggiorazione_costo = 0;
    QString sco_merce;
    QString scaduto;
    int giorni_riba = 0, fatture_aperte = 0;
    int codice_pagamento = 0; // CODPAGAME
};

class Ordine_cliente : public Documento_base
{
public:
    Ordine_cliente();
    ~Ordine_cliente();

    // Opens the tables through the catalogue (all or nothing) and creates
    // the buffers in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();

    // A new order: buffers emptied, header cleared, locks released, the
    // settings read again.
    void Nuovo();

    Testata_ordine testata;
    Totali_ordine totali;
    Totali_correnti correnti;
    Acconti_ordine acconti;
    Dati_causale_ordine causale;
    Dati_cliente_ordine cliente;
    Impostazioni_ordine impostazioni;
    double maggiorazione_pagamento = 0;
    uint32_t record_destinazione = 0, record_preventivo = 0;
    QString cond_art, cond_cli; // option file [ESCLUDI]
    int fonte_saldo = 0;        // option SALDOEC
    QString campo_errore;

    Tabella &Buffer_acconti();
    Prezzi_ordine &Prezzi();

    // N_ORDCLI + 1 as read now.
    int Numero_disponibile();

    // The causal (kind "O"); false with a message when missing.
    bool Applica_causale(int codice, bool messaggio = true);
    // The customer of CLIENTI record; completo: chosen by the user (its
    // defaults replace the header's, a blocked customer is refused with
    // the message). False when missing or refused.
    bool Applica_cliente(uint32_t record, bool completo);
    // Payment terms: the code when it exists, else 0; the surcharge.
    int Applica_pagamento(int codice);

    // Appends a line (the code looked up, priced, the amount in the
    // running totals); false with the message when unknown or refused.
    bool Aggiungi_riga(const Nuova_riga_ordine &riga);
    // Fills the current buffer line from its code (TIPO and ARTICOLO
    // set); false when the code is unknown or the user refused it.
    bool Dati_articolo(bool riprezza = false, bool messaggio = true);
    // The current line out of ('-') or into ('+') the running totals;
    // '+' also stores its IMPORTO. Result: the computed amount.
    double Importo_dettaglio(char segno);
    // Another price list: re-prices the live article lines after the
    // question; the count of lines re-priced (-1 when refused).
    int Cambia_listino(int listino);

    // Totals and VAT summary. conferma: the check's run (IMPNETTO written,
    // commission); stato receives the summary's status.
    void Calcola_totali(bool conferma, int *stato = nullptr);
    // The state from the live lines of the buffer.
    QString Stato_righe();

    bool Caricato() const { return m_record_testata != 0; }
    uint32_t Record_testata() const { return m_record_testata; }
    // Delivered lines and not the administrator.
    bool Modifica_bloccata() const { return m_bloccata; }
    void Sblocca_modifica() { m_bloccata = false; }
    // Loads a stored order (its record locked, waited for); false when the
    // wait was given up or the record is missing.
    bool Carica_record(uint32_t record);
    bool Carica(int numero, const QDate &data);

    // The confirmation check (no lock, nothing stored).
    bool Ok_Documento();
    // F10/F11: check, locks, number, posting, release.
    bool Salva();
    // F3: reverses and deletes the loaded order.
    bool Elimina();

    struct Impl;

private:
    bool Conferma_numero(int &numero, bool &assegnato);
    std::unique_ptr<Impl> d;
    uint32_t m_record_testata = 0;
    bool m_bloccata = false;
};

// Adds (aggiungi) or takes back the residual QTAORD - QTACONS of one order
// line on the committed quantity of its article ("A") or vehicle model and
// frame ("M"); special lines ".1", ".2", ".3", ".5" and other kinds commit
// nothing. Journalled in the open bracket; false when a lock was given up.
bool Aggiorna_ArtGru(Tabella &articoli, Tabella &mezzi, Tabella &mezzitel, bool aggiungi, const QString &tipo,
                     const QString &codice, uint32_t recart, uint32_t rectel, double qtaord, double qtacons);

} // namespace vorn
