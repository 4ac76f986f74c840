#pragma once
// The posting bracket of a document: every write a document's confirmation
// makes (its own records and the progressives it moves) goes through one
// Registrazione, which keeps a journal file beside the company's tables:
//
//   1. Inizia creates the journal "_REG<host>_<pid>_<n>.JRN" and holds a
//      byte lock on it for as long as the posting runs;
//   2. before a document record changes its before-image is written, after
//      an append its record number; a progressive delta is written before it
//      is applied, and a commit mark after the record reached the file;
//   3. Termina removes the journal; Annulla (a lock given up) undoes every
//      recorded write at once and removes it;
//   4. a journal whose lock nobody holds belongs to a workstation that died:
//      Recupera_registrazioni_interrotte undoes it under record locks
//      (inverse deltas, so postings made since by others stay; before-images
//      on the document's own records) and tells the user which document was
//      not saved.
// Deltas are inverted rather than restored, so undoing never loses another
// workstation's posting. The last-load dates are restored to their
// before-values like the other written fields.

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vorn {

class Tabella;

class Registrazione
{
public:
    Registrazione();
    ~Registrazione(); // a bracket still open is undone
    Registrazione(const Registrazione &) = delete;
    Registrazione &operator=(const Registrazione &) = delete;

    // documento: how the messages name it ("Fattura n° 12 del 03.02.2025").
    // cartella: folder of the journal, default the year folder (Area_1).
    // False (message shown) when the journal cannot be written.
    bool Inizia(const QString &documento, const QString &cartella = {});
    bool Attiva() const;
    const QString &Documento() const;

    // Before-image of the current record of a document table, before it
    // changes (once per record is enough; repeats are ignored).
    void Prima_di_modificare(Tabella &tabella);
    // The current record was just appended (AppendBlank).
    void Dopo_accodamento(Tabella &tabella);
    // Appends a blank record to a document table, journalled before and
    // after, so a workstation that dies in between leaves no blank record.
    void Accoda(Tabella &tabella);

    // The tables passed in must stay open until the bracket ends: Annulla
    // undoes through them.

    // Journal of the progressives (used by Riga_progressivi): one write of
    // the record's pending entries before its commit, a mark after it.
    void Voci(Tabella &tabella, const std::string &voci);
    void Scritto(Tabella &tabella, uint32_t record);

    // Ends the posting: the journal goes.
    bool Termina();
    // Undoes every recorded write, removes the journal and shows
    // "Registrazione abbandonata" for the document (messaggio on).
    void Annulla(bool messaggio = true);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// The bracket open on this workstation, or null.
Registrazione *Registrazione_corrente();

// Undoes the journals left in the folder (default Area_1) by workstations
// that died; returns how many documents were undone (a message for each).
int Recupera_registrazioni_interrotte(const QString &cartella = {});

// One record of progressives changed under its record lock: Apri waits for
// the lock (as Blocca_record does) and re-reads the record, so two
// workstations posting to the same record lose nothing; Chiudi commits,
// marks the journal and releases a lock it took.
class Riga_progressivi
{
public:
    Riga_progressivi() = default;
    ~Riga_progressivi();
    Riga_progressivi(const Riga_progressivi &) = delete;
    Riga_progressivi &operator=(const Riga_progressivi &) = delete;

    // False when the user gave up waiting (the open bracket is then undone
    // by its owner).
    bool Apri(Tabella &tabella, uint32_t record);
    double Leggi(std::string_view campo) const;
    // Adds delta (rounded to decimali when >= 0) and journals it.
    void Somma(std::string_view campo, double delta, int decimali = -1);
    void Scrivi(std::string_view campo, double valore);
    void Scrivi_data(std::string_view campo, const QDate &data);
    void Chiudi();

private:
    Tabella *m_tabella = nullptr;
    uint32_t m_record = 0;
    bool m_bloccato_qui = false;
    std::string m_voci; // journal lines waiting for the commit
};

} // namespace vorn

#include <functional>

namespace vorn {

// Finds the row of a progressive table by a key of the first index order
// (uguale checks the found row's key fields) or appends it under a table
// lock so two workstations never append the same row twice; riempi writes
// the key fields of the new row. The row stays current; 0 when the lock
// was given up or the table failed.
uint32_t Trova_o_accoda_riga(Tabella &tabella, const QString &chiave, const std::function<bool()> &uguale,
                             const std::function<void()> &riempi);

} // namespace vorn
