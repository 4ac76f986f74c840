#pragma once
// Bank receipts (EFFETTI of kind 3) presented to a bank: the selection of
// the bills not yet presented into the work table _EFXDKT, the generation
// of the bank collection-order file (riba.h) with their marking
// (STATUS 1), and the restore of presented bills (STATUS back to 0).
//
// Generation, for one chosen company account:
//   1. EFFETTI is locked whole (the one lock of every writer of STATUS:
//      generation and restore), then every ticked bill is read again
//      under the lock: live, kind 3, STATUS 0 and the same invoice, rate,
//      due date, amount and customer as at the selection. Any other bill
//      stops the run, named in the message, before anything is written;
//      so two workstations never put one bill in two files and a bill of
//      an invoice saved again since the selection is never sent.
//   2. The records go into _RIBA and from there, by the fixed-width text
//      copy, into a file beside the chosen one ("<name>.tmp").
//   3. A final run marks the bills in one Registrazione bracket and, still
//      inside it, renames the file to the chosen name: a run killed before
//      the rename leaves no file and its marks are undone at the next
//      start; once renamed, only the removal of the journal is left.
//      A trial run only renames.

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/effetti/riba.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace vorn {

class Avanzamento;

// The tables of the bills forms, opened shared through TABM2.
struct Archivi_effetti
{
    Tabella catalogo{QStringLiteral("TABM2")}, banche{QStringLiteral("BANCHE")}, clienti{QStringLiteral("CLIENTI")},
        ditta{QStringLiteral("DITTA")}, effetti{QStringLiteral("EFFETTI")}, fatture{QStringLiteral("FATTURE")};
    bool Apri(); // false: shown
    void Chiudi();
};

// The work tables (Area_comune_2, exclusive): _EFXDKT with the bills
// offered, _RIBA with one record of the file per row.
bool Apri_lavoro_effetti(Tabella &lavoro);
bool Apri_riba(Tabella &riba);

// SENOTEINRIBA = 1 in section ATTIVA of M_GESFAT.ini.
bool Note_in_riba();

// Ranges of the selection: an invalid or empty date is no bound, a number
// 0 is no bound.
struct Criteri_effetti
{
    QDate da_data{}, a_data{};
    int da_numero = 0, a_numero = 0;
    QDate da_scadenza{}, a_scadenza{};
    bool solo_abi_cab = false; // "solo ABI e CAB", else "tutti i dati"
    bool note = false;         // the invoice notes are read
};

// Appends to lavoro (emptied first) the bills of kind 3 with STATUS 0 in
// the ranges, in due-date order, ERRBAN set where the customer's bank data
// are incomplete. A missing customer asks to skip the bill or stop. The
// rows appended, -1 when stopped (Esc or "Abbandona").
int Seleziona_effetti(Archivi_effetti &a, Tabella &lavoro, const Criteri_effetti &c, Avanzamento *avanzamento);

// A company account of BANCHE.
struct Conto_banca
{
    uint32_t record = 0;
    QString conto{}, banca{}, dipendenza{};
    int abi = 0, cab = 0;
    // Number, bank and branch present, ABI and CAB above 0.
    bool Completo() const;
};
Conto_banca Leggi_conto_banca(Tabella &banche, uint32_t record);
// The "Banche" list on the company's accounts, from the account number
// typed (soft seek on order 2, else the first). True: a row chosen, the
// table on it.
bool Apri_lista_banche(Tabella &banche, const QString &numero);
// The account whose NUM_CC is testo (capitals, trailing blanks ignored);
// record 0 when none.
Conto_banca Cerca_conto_banca(Tabella &banche, const QString &testo);

// The data shared by the records of one file: company (first DITTA record)
// and account.
Dati_riba Dati_file_riba(Tabella &ditta, const Conto_banca &conto, const QString &sia, const QString &data_elaborazione,
                         bool note);

// The ticked rows of the work table as bills of the file.
Effetto_riba Effetto_da_lavoro(const Tabella &lavoro);

class Generazione_effetti
{
public:
    Generazione_effetti(Archivi_effetti &archivi, Tabella &lavoro, Tabella &riba);
    ~Generazione_effetti();
    Generazione_effetti(const Generazione_effetti &) = delete;
    Generazione_effetti &operator=(const Generazione_effetti &) = delete;

    // Steps 1 and 2 up to _RIBA: false when the lock was given up, Esc
    // stopped it or a bill changed (message shown); the lock is then
    // released.
    bool Prepara(const Dati_riba &dati, Avanzamento *avanzamento);
    int Effetti() const { return m_effetti; }
    double Totale() const { return m_totale; }
    // Step 2's file and step 3; false (message shown) when the file could
    // not be written: nothing marked, no file left. Releases the lock.
    bool Scrivi(const QString &file, bool definitiva, Avanzamento *avanzamento);
    void Rilascia();

private:
    Archivi_effetti &m_archivi;
    Tabella &m_lavoro;
    Tabella &m_riba;
    std::unique_ptr<Blocchi_documento> m_blocco;
    std::vector<uint32_t> m_record;
    int m_effetti = 0;
    double m_totale = 0;
};

// The presented bills (kind 3, number above 0, both dates, STATUS 1) in
// the ranges, by record number.
std::vector<uint32_t> Effetti_presentati(Tabella &effetti, const Criteri_effetti &c);
// Sets them back to STATUS 0 under the EFFETTI lock in one bracket; a
// bill changed meanwhile (no longer presented) is passed over. The number
// of bills passed (restored or not), -1 when the lock was given up or the
// bracket failed; interrotto when Esc stopped the loop.
int Ripristina_effetti(Tabella &effetti, const std::vector<uint32_t> &record, Avanzamento *avanzamento,
                       bool &interrotto);

} // namespace vorn
