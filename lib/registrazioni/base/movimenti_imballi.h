#pragma once
// A packaging movement while it is entered, changed or deleted: the header
// (IMBMOV), the line buffer _IMBDET (every IMBDET field plus DESCIMB, the
// record numbers of the packaging type and of the customer's balance row as
// they are now and as they were stored, PUNTA and ELIMINATO) and the
// contract of a confirmation:
//
//   validate -> lock -> number -> post -> release
//
//   1. Controllo_movimento checks header and lines and finds each line's
//      customer balance row.
//   2. Blocca_archivi takes IMBDET whole (and IMBMOV whole for a new
//      movement), then TAB_MAG record 1 and the packaging and balance rows
//      of the stored and the new lines, in the global order of
//      Blocchi_documento.
//   3. A new number is searched upward from N_MOVIMB under the lock.
//   4. Posting runs inside one Registrazione bracket: each stored line is
//      reversed with its stored kind, customer and quantity, then the new
//      line is written and applied (Aggiorna_imballi_cliente); the header
//      last. A failed balance update undoes the bracket; a workstation
//      that dies in it leaves a journal that the next start undoes.
//   5. The locks are released on every path.
// Kinds "F", "N", "B" are written by invoices, credit notes and transport
// documents: they are shown, never changed here.

#include "lib/documenti/documento_base.h"
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Tabella;

// The returnable-packaging options of CONTROLLI/M_GESIMB.ini ([ATTIVA];
// the older name GESIMB.ini is read when the new one is missing).
struct Opzioni_imballi
{
    bool imballi = false;                            // IMBALLI: packaging managed
    bool imballi_tutti = false;                      // IMBCLI: for every customer
    bool riepilogo_imballi = false;                  // IMBFDR: balances on the print
    bool qta_imballo1 = false, qta_imballo2 = false; // IMBQTA1/2: quantities derived
    // [DOCUMENTO]: the packaging invoice's causal (0: none), revenue
    // account and comment lines.
    int causale_fattura = 0, mmcc_fattura = 0, ssss_fattura = 0;
    QStringList commenti_fattura;
};
Opzioni_imballi Leggi_opzioni_imballi();

struct Testata_imballi
{
    int numero = 0; // 0: assigned at the confirmation
    QDate data;
    QString tipo = QStringLiteral("E"); // E U V I (F N B stored only)
    int mmcc = 0, ssss = 0;
    int numdoc = 0;
    QDate datdoc;
    QString note;
};

class Movimento_imballi : public Documento_base
{
public:
    Movimento_imballi();
    ~Movimento_imballi();

    // Opens the tables (all or nothing), creates the line buffer and reads
    // the options of CONTROLLI/M_GESIMB.ini. False: shown.
    bool Apri();
    void Chiudi();
    void Nuovo();

    Testata_imballi testata;
    QString campo_errore;
    // The customer pair in the edits, checked against the one in use
    // (-1: the one in use); the status texts of the confirmation.
    int mmcc_digitato = -1, ssss_digitato = -1;
    // The date as typed ("dd.mm.yyyy"); null: the header's date stands for it.
    QString data_digitata;
    std::function<void(const QString &)> stato;
    // Options [ATTIVA]: IMBALLI = 1 management on; IMBCLI = 1 every customer.
    bool gestione_attiva = false, tutti_i_clienti = false;

    int Prossimo_numero();
    uint32_t Trova(int numero, const QDate &data);
    // Loads a stored movement; messages shown. False when missing.
    bool Carica_record(uint32_t record);
    bool Caricato() const { return m_record != 0; }
    bool Modificabile() const { return m_modificabile; }
    uint32_t Record_testata() const { return m_record; }
    // The customer the stored movement had.
    int mmcc_salvato = 0, ssss_salvato = 0;

    // Whether the customer may take part (GESIMB or the option); message
    // when refused.
    bool Cliente_abilitato(int mmcc, int ssss, bool messaggio);
    // Appends a line for a packaging code; false when the code is unknown.
    bool Aggiungi_riga(const QString &codice, int quantita);
    // The current buffer line takes the packaging type on record rec.
    void Dati_imballo(uint32_t rec);
    // A hand-over list of 62-character items: code (3), description (50),
    // quantity (9, zero-padded). Lines replace the buffer; their count.
    int Genera(const QString &lista);

    bool Controllo_movimento();
    bool Blocca_archivi(bool blocca);
    // F10 and F3 (the deletion question is the form's).
    bool Salva();
    bool Elimina();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    uint32_t m_record = 0;
    bool m_modificabile = true;
};

} // namespace vorn
