#pragma once
// The posting bracket of a document: every write a document's confirmation
// makes (its own records and the progressives it moves) goes through one
// Registrazione, which keeps a journal file beside the company's tables.
//
// Rules (what undoing a bracket - Annulla, the destructor, or the recovery
// of a dead workstation's journal - does to each kind of field):
//   1. The bracket owns its tables: it keeps the path and indexes of every
//      table it journals and reopens them by path when the caller's table
//      object is gone, so no undo ever depends on a caller's local object.
//   2. Additive progressives (quantities, values, turnover, the used total
//      of a card) are undone by the inverse delta, so the postings other
//      workstations made in between stay.
//   3. A document counter goes back only while it still holds the number
//      this posting took (Scrivi_contatore, a before-image as in rule 5):
//      an undone save leaves no gap, and a number another workstation took
//      since stays taken.
//   4. Derived fields (average cost, a card's residual, an order's state)
//      are recomputed from the undone figures at the end of the undo.
//   5. A before-image of a progressive row's field (last cost, last date)
//      is put back only where the field still holds the value this posting
//      wrote; otherwise it stays as the other workstation made it.
//   6. The document's own records (locked by the document) get their
//      before-images back whole; appended records are deleted.
//   7. The journal says what reached the table: a row write is marked
//      written or not written, an undo done or not done, before the row's
//      lock goes. A row write or its undo runs under the row's lock, from
//      before its journal line to after its mark (the "window"); the
//      bracket's slot in the in-doubt file is open from its start to its
//      end (a slot whose owner lock is held is a live writer's, with no
//      window on a row someone else holds). Whoever takes a row's lock
//      next after a death narrows the dead slot to the window it died in
//      (the journal's newest row write or undo without a mark), and the one
//      who holds that row decides by the row's values, which nobody can have
//      changed since, and records the outcome in the slot. So undoing never loses another
//      workstation's posting, and every step of posting, undo and recovery
//      can be interrupted and repeated: running the recovery twice gives
//      the figures of running it once.
//      A row write's mark may be held back to go out with the bracket's
//      next journal line (Fine_scrittura_rimandata): the row stays locked,
//      so its window stays open, until that line is on disk.
//   8. The journal goes only once every table the bracket wrote is on
//      disk: a table open exclusive keeps its appends, its record count and
//      its index pages in memory, so Termina, Termina_con (before its last
//      step) and Annulla flush each of them first (Table::Flush; a shared
//      table wrote them at each commit). A recovery mends each table it
//      undoes first (Table::RecoverInterrupted): the indexes a dead
//      exclusive session left marked are rebuilt, records past the count
//      cut, so the area comes back with every index usable. The lines a
//      batch holds back (Trattieni_giornale) are written before that flush.
//
// Lock order. Every writer of the document tables (FATTURE, FATMOV, FATALT,
// TOTFAT, TAB_AUT, TAB_AUV, BOLLE, ORDCLI, ARTICOLI, ...) that holds more
// than one lock at a time takes them in one global order, so two
// workstations never wait on each other in a circle:
//   L1. by the table's file name (upper case), then its path; within a
//       table the whole table before its records, records by number
//       (Blocchi_documento takes a set of locks in this order);
//   L2. every lock is taken before the bracket opens; inside it only rows
//       already held (a counter of a table held whole, the progressive rows
//       of the lines) are written, and a lock taken inside waits for no row
//       another writer could hold while it waits for ours; a row kept
//       locked for its held-back mark is let go before any wait
//       (Prima_di_attendere), so the next row's lock is only
//       tried while it is held;
//   L3. what a writer read before its locks is read again under them.
// The writers and their locks:
//   - the save and the deletion of a document: Blocchi_documento (for a new
//     invoice FATTURE whole, ..., TAB_AUT record 1, TAB_AUV whole, ...; for
//     a supplier order the ARTICOLI and MEZZI records of its lines, OFFFOR
//     record of its quote, ORDFOR record of a loaded order, ORDMOVF whole,
//     TAB_MAG record 1 for a new one; for a supplier quote OFFFMOV whole,
//     the OFFFOR record of a loaded quote, TAB_MAG record 1 for a new one;
//     an OFFFOR record is held from the quote's load or pick-up, see
//     preventivi_fornitori.h);
//   - the save and deletion of a job sheet (scheda_lavoro.h): the ARTICOLI
//     records of its parts, its OFFICINA record, OFFMOV and OFFTEMPO whole,
//     TAB_MAG record 1 for a new one; the invoice and the stock movement
//     that take a sheet: its OFFICINA record with the ARTICOLI records of
//     its parts in their own set;
//   - the save and deletion of an acceptance coupon (tagliando.h): the
//     ARTICOLI records of its parts, TAB_MAG record 1 for a new one, its
//     TAGLIAND record (held from the load), TAGLIDET whole; the documents
//     that take a coupon: its TAGLIAND record with the ARTICOLI records of
//     its parts in their own set;
//   - the e-invoice file of a saved invoice, after the save's release:
//     FATTURE record, then TAB_AUT record 1 (FATTURE < TAB_AUT by L1);
//   - the deferred invoicing run, and the save of a new deferred invoice
//     whose lines the invoice form took from transport documents: the
//     save's set of a new invoice with the BOLLE records of those
//     documents, all in one Blocchi_documento (BOLLE < FATTURE by L1); the
//     documents are read again under it (L3) and marked in the invoice's
//     bracket;
//   - the deletion of a deferred invoice: its set with the BOLLE records
//     of the documents it gives back, in its own bracket;
//   - check-and-send: TAB_AUT record 1 alone (the package counter), then
//     FATTURE whole alone (the sent marks), never both at once;
//   - a collection posting or reversal (incassi.h): FATEST and FATMIN
//     whole, then the FATTURE records of its documents (of every year
//     folder), in one Blocchi_documento; the CLSTOFAT rows one at a time
//     inside the bracket, as the invoice save moves them;
//   - the balances rebuild (ripristino_saldi.h): FATEST whole alone;
//   - the bills generation and restore (effetti.h): EFFETTI whole alone,
//     the bills read again under it;
//   - a generated stock movement (movimenti_automatici.h) never locks on
//     its own: its caller's set holds MOVMAG and MOVDET whole and TAB_MAG
//     record 1 (the unload movement of a deleted transport document or
//     invoice joins that deletion's set and bracket);
//   - the confirmation and deletion of a production sheet: its PRODUZIO
//     record (held from the load) or PRODUZIO whole for a new one,
//     PRODUMOV whole, MOVMAG and MOVDET whole, TAB_MAG record 1, the
//     ARTICOLI records of the product, the lines and the stored movements,
//     DEPOSITI whole with deposits on;
//   - the confirmation and deletion of a filling sheet: RIEMPIME whole (a
//     new one) or its record, the PRODUZIO records it draws on (each held
//     from its selection), MOVMAG and MOVDET whole, TAB_MAG record 1, the
//     ARTICOLI records posted, DEPOSITI whole with deposits on.
//
// Journal "_REG<host>_<pid>_<n>.JRN" in the journal folder, UTF-8 text, one
// entry per line, fields separated by a tab; a last line without its "\n"
// was cut by a crash and is ignored. The byte 0 of the file is locked (OFD
// write lock) by its owner for as long as the bracket runs; a journal whose
// lock nobody holds belongs to a dead workstation. Entries are numbered
// from 0 in file order (the kinds B, P, A, W); marks name an entry number.
//   H <document>                   first line: how messages name the document
//   S <slot>                       the slot of the in-doubt file the writer
//                                  holds (again for each recovery that runs)
//   T <path> <ntx>|<ntx>...        a table and its index files, once
//   B <path> <rec> <hex image>     document record before it changes
//   P <path> <count>               a document append announced: RecCount,
//                                  or the bracket's newest append to the
//                                  table (never above the file's count);
//                                  after a table's first, each goes out in
//                                  the write of the A line before it
//   A <path> <rec>                 the appended document record
//   W <path> <rec> <item>...       one commit of a progressive row; items
//                                  separated by a tab, their parts by a blank:
//       D <field> <before> <after>             additive (numbers in the
//                                              shortest text that reads back
//                                              exactly, as std::to_chars)
//       V <field> <N|D|C> <before> <after>     before-image, values in hex
//                                              (number as D, date yyyymmdd,
//                                              text; empty = blank field)
//       R <field> <recipe> <hex path>          derived: MEDIA, RESIDUO, or STATO
//                                              with the order lines' table
//   C <n>                          row write n reached the table
//   N <n>                          row write n did not reach the table
//   X <n> <field> <before> <after>...  undo of row write n is about to
//                                  commit these additive values
//   U <n>                          entry n is undone
//   Y <n>                          the undo of n did not reach the table
//   F <hex path>                   a file the bracket writes under a
//                                  provisional name: an undo removes it
//
// In-doubt file "_SOSPREG.DAT" in the same folder, binary, little-endian:
// 64 slots of 24 bytes at offset 0 (u32 state; u32 record; u64 table key =
// inode ^ device<<48; u64 entry number, bit 63 set for an undo), the journal
// name of slot k (64 bytes, NUL-padded) at 4096 + 64k, the slot's owner
// lock on byte 1048576 + k, and on byte 1048576 + 64 the lock under which
// a dead slot is narrowed or a recovered journal's slots are freed. States:
//   0 free
//   4 open: a bracket runs (its windows are in its journal), written once
//     when the slot is taken, with record, key and entry 0
//   1 in the window on the record and entry named: a dead open slot
//     narrowed, or a slot as the previous layout wrote it for each window
//   5 dead with no window open (free again when its journal is gone)
//   2 / 3 the window's write (or undo) reached / did not reach the table

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn {

class Tabella;

// Line kinds of the journal (see above).
namespace giornale {
constexpr char Testata = 'H';
constexpr char Posto = 'S';
constexpr char Tabella = 'T';
constexpr char Immagine = 'B';
constexpr char Annuncio = 'P';
constexpr char Accodato = 'A';
constexpr char Scrittura = 'W';
constexpr char Scritta = 'C';
constexpr char Non_scritta = 'N';
constexpr char Inizio_annullo = 'X';
constexpr char Annullata = 'U';
constexpr char Non_annullata = 'Y';
constexpr char Provvisorio = 'F';
// Items of a row write.
constexpr char Delta = 'D';
constexpr char Valore = 'V';
constexpr char Derivato = 'R';
constexpr char Separatore = '\t';
constexpr const char *Prefisso_file = "_REG";
constexpr const char *Estensione_file = ".JRN";
constexpr const char *File_sospese = "_SOSPREG.DAT";
} // namespace giornale

// A document number assigned for a save: back to 0 when the save ends
// before it completes (attivo still set), as the undone bracket gives the
// counter back. The save clears attivo once it is done.
struct Numero_provvisorio
{
    int &numero;
    bool attivo;
    ~Numero_provvisorio()
    {
        if (attivo)
            numero = 0;
    }
};

class Registrazione
{
public:
    Registrazione();
    ~Registrazione(); // a bracket still open is undone
    Registrazione(const Registrazione &) = delete;
    Registrazione &operator=(const Registrazione &) = delete;

    // documento: how the messages name it ("Fattura n° 12 del 03.02.2025").
    // cartella: the journal folder, the year folder of the document's
    // company (its caller's Area_1). False (message shown) when the journal
    // cannot be written.
    bool Inizia(const QString &documento, const QString &cartella);
    bool Attiva() const;
    const QString &Documento() const;
    const QString &Cartella() const;
    // The name once the number is known (the recovery's messages).
    void Rinomina(const QString &documento);

    // Before-image of the current record of a document table, before it
    // changes (once per record is enough; repeats are ignored).
    void Prima_di_modificare(Tabella &tabella);
    // The current record was just appended (AppendBlank).
    void Dopo_accodamento(Tabella &tabella);
    // Appends a blank record to a document table, journalled before and
    // after, so a workstation that dies in between leaves no blank record.
    void Accoda(Tabella &tabella);

    // A batch writing many rows holds its journal lines back (si): the
    // before-images and the A lines of appends to a table open exclusive
    // (after its first append, whose lines go at once) wait in memory and
    // go out in one write with the next line that does not wait, at
    // Scrivi_giornale when a before-image is among them, once 64 KB of
    // them wait, and before the bracket flushes its tables (Termina,
    // Annulla). An exclusive table keeps its appends in memory until that
    // flush, so their lines may wait; the caller calls Scrivi_giornale
    // before it commits a record whose before-image it took while holding
    // back, and neither closes nor flushes a table it appended to. false
    // writes what waits and ends it.
    void Trattieni_giornale(bool si);
    void Scrivi_giornale();

    // Used by Riga_progressivi: the W line of a row write (items already
    // formatted) before its commit, then its mark. The record must be
    // locked from before Inizio_scrittura until its mark is on disk.
    uint64_t Inizio_scrittura(Tabella &tabella, uint32_t record, const std::string &voci);
    // After the commit: the mark goes out with the bracket's next journal
    // line, and the row's lock (let go after it when sblocca) stays held
    // until then. It is written on its own first whenever the lock
    // would go otherwise (an Unlock or Close of the table, the row opened
    // again) and before any wait (Prima_di_attendere) or the end or undo of
    // the bracket.
    void Fine_scrittura_rimandata(Tabella &tabella, uint32_t record, uint64_t voce, bool sblocca);
    // The mark held back, written now, and its row's lock let go.
    void Scrivi_segno_rimandato();
    // A mark held back for this row of this table.
    bool Segno_rimandato_su(const Tabella &tabella, uint32_t record) const;
    // Resolves a dead workstation's in-doubt write on the record (locked by
    // the caller, current in tabella) before it is changed again.
    void Verifica_riga(Tabella &tabella, uint32_t record);
    // Every slot of the in-doubt file but this bracket's is free (one
    // read): a table locked whole before this call and held since has no
    // dead workstation's window on any of its rows.
    bool Nessuna_riga_sospesa();
    // Locks (table and record, 0: the table whole) taken before this
    // bracket began and held until it ends: when every other slot of the
    // in-doubt file is free now (one read), no dead workstation's window
    // can be on their rows, so Riga_progressivi::Apri checks none of them
    // again while the lock is still held. False when a slot is taken.
    bool Tenuti_senza_sospese(const std::vector<std::pair<Tabella *, uint32_t>> &tenuti);
    // The record is under one of those locks (held now).
    bool Tenuta_senza_sospese(const Tabella &tabella, uint32_t record) const;
    // Declares a table the undo needs without writing to it (the order
    // lines an order state is recomputed from).
    void Dichiara(Tabella &tabella);

    // A file about to be written under a provisional name (renamed by the
    // last step of Termina_con): journalled before it exists, so an undo,
    // here or at the next start after a stop, removes it.
    bool File_provvisorio(const QString &percorso);

    // Ends the posting: its exclusive tables flushed (rule 8), the journal
    // goes. A flush that fails undoes the bracket (false).
    bool Termina();
    // Termina with a last step run after every other write of the bracket,
    // just before the journal goes (a file taking its final name): when the
    // step fails the bracket is undone (no message) and the result is false.
    bool Termina_con(const std::function<bool()> &ultimo_passo);
    // Runs the bracket's writes and ends it. Writes that return false (their
    // message shown) or throw TableError (shown here), or an ending that
    // fails, undo the bracket: false.
    bool Scrivi_e_termina(const std::function<bool()> &scritture);
    // Undoes every recorded write, removes the journal and shows
    // "Registrazione abbandonata" for the document (messaggio on).
    void Annulla(bool messaggio = true);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// The bracket open on this workstation, or null.
Registrazione *Registrazione_corrente();

// Before a wait (for a lock, or for the user: the event loop about to
// block calls it too): the row lock the open bracket keeps for a mark held
// back goes, with its mark, so no wait ever holds it.
void Prima_di_attendere();

// Every writer of a progressive row outside Riga_progressivi calls this once
// it holds the row's lock and before it changes the row: a write or undo a
// dead workstation left in its window on that row is settled from the row
// as it still is (rule 7), so the dead journal's recovery later knows
// whether it reached the table. The table goes to the record when it is
// elsewhere. cartella: the journal folder of the row's company (its year
// folder); the bracket open on this workstation in that folder settles it
// through its own slot.
void Verifica_riga_sospesa(Tabella &tabella, uint32_t record, const QString &cartella);

// Moves a document counter to numero under the open bracket (journalled
// as a before-image: undone only where the counter still holds numero).
// The record is locked (waited for) unless held already; false when the
// user gave up waiting.
bool Scrivi_contatore(Tabella &tabella, uint32_t record, std::string_view campo, double numero);

// One field of a record the caller holds locked, written in a bracket of
// its own named documento: the record read again first; false (nothing
// written) when it is gone or the journal cannot be written.
bool Scrivi_campo_registrato(Tabella &tabella, uint32_t record, std::string_view campo, double valore,
                             const QString &documento);

// Undoes the journals left in the journal folder (a company's year folder)
// by workstations that died; returns how many documents were undone (a
// message for each). proprie: tables open here, used in place of reopening
// the same files, so the undo never waits on a lock this workstation holds
// through them (the record shown by the window that saves again).
int Recupera_registrazioni_interrotte(const QString &cartella, const std::vector<Tabella *> &proprie = {});

// How an undo recomputes a derived field of a progressive row.
enum class Ricalcolo {
    Costo_medio,   // (PRO_CAR_VA + VALORE_I) / (PRO_CAR_QC + GIACENZA_I)
    Residuo_carta, // TOTCAR - TOTUTI
    Stato_ordine,  // from the order's lines (ORDMOVC)
};

// One record of progressives changed under its record lock: Apri waits for
// the lock (as Blocca_record does) and re-reads the record, so two
// workstations posting to the same record lose nothing; Chiudi commits,
// marks the journal and releases a lock it took. Apri settles a dead
// workstation's in-doubt write on the row (rule 7) through the bracket open
// here, or outside any bracket in the year folder of the session in use. A
// row Trova_o_accoda_riga appended for it (Tieni_accodata) is taken over
// as it stands: its lock was never let go since the append.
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
    // Last values (costs, dates): undone only where still as written here.
    void Scrivi(std::string_view campo, double valore);
    void Scrivi_data(std::string_view campo, const QDate &data);
    // Derived values: recomputed by an undo.
    void Scrivi_derivato(std::string_view campo, double valore, Ricalcolo ricalcolo);
    // STATO of an order header, recomputed by an undo from righe (ORDMOVC).
    void Scrivi_stato_ordine(const QString &stato, Tabella &righe);
    void Chiudi();

    // record was just appended to tabella under its table lock and is still
    // locked here: Apri on it takes the lock over (no wait, no re-read, no
    // in-doubt check); released by Chiudi, or by the next Apri or the
    // destructor when it is never opened. da_scrivere: its key fields are
    // set in the buffer, not committed yet (the table is held whole by the
    // caller): the row goes to the table once, whole, at Chiudi, after its
    // journal line, and with its key alone when it is never written.
    void Tieni_accodata(Tabella &tabella, uint32_t record, bool da_scrivere = false);
    // record is current in tabella, read under its table lock, which this
    // workstation still holds: Apri on it needs no re-read. senza_sospese:
    // the open bracket's Nessuna_riga_sospesa held after that lock was
    // taken, so Apri needs no in-doubt check either.
    void Letta_sotto_blocco(Tabella &tabella, uint32_t record, bool senza_sospese = false);

private:
    friend uint32_t Trova_o_accoda_riga(Tabella &, const QString &, const std::function<bool()> &,
                                        const std::function<void()> &, Riga_progressivi *);
    void rilasciaAccodata();

    Tabella *m_tabella = nullptr;
    uint32_t m_record = 0;
    bool m_bloccato_qui = false;
    Tabella *m_accodata = nullptr;
    uint32_t m_record_accodato = 0;
    const Tabella *m_letta = nullptr;
    uint32_t m_record_letto = 0;
    bool m_senza_sospese = false;
    // The key-only image of a new row not committed yet (Tieni_accodata
    // da_scrivere), kept for the row held and then for the row open: what
    // a failed journal line leaves on the table.
    std::string m_accodata_nuova;
    std::string m_nuova;
    std::string m_voci; // items of the W line
};

} // namespace vorn

#include <functional>

namespace vorn {

// Finds the row of a progressive table by a key of the first index order
// (uguale checks the found row's key fields) or appends it under a table
// lock so two workstations never append the same row twice; riempi writes
// the key fields of the new row. The row stays current; 0 when the lock
// was given up or the table failed. With riga, a row it appends keeps its
// lock for riga (Tieni_accodata): only the table lock goes, so nobody has
// the row between its append and its first write; in a table the caller
// holds whole (not exclusive) the new row's key stays in the buffer, so
// riga writes the row once, key and values, after its journal line (the
// lock held keeps others from seeking the key meanwhile); a row it finds in a
// table the caller holds whole was read under that lock, which riga knows
// (Letta_sotto_blocco). Inside a bracket, a table open exclusive gets its
// row through Accoda (journalled, removed by an undo: rule 8).
uint32_t Trova_o_accoda_riga(Tabella &tabella, const QString &chiave, const std::function<bool()> &uguale,
                             const std::function<void()> &riempi, Riga_progressivi *riga = nullptr);

} // namespace vorn
