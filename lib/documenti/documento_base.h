#pragma once
// What the document classes (transport documents, invoices, orders, stock and
// packaging movements, returns) answer alike about their tables: whether they
// are open, the line buffer and a table by name. The tables themselves live
// in the class's own Archivi_documento (archivi_documento.h).
//
// Esegui_registrazione is the one order of a save or a deletion:
//
//   checks -> locks (one global order) -> number -> writes in one
//   Registrazione bracket -> release -> outputs
//
// Invariants:
//   1. Nothing is written before the checks pass and every lock is held.
//   2. A write step that fails or throws TableError is undone whole.
//   3. The locks are released before the outputs run, also on failure.

#include "lib/controlli/orologio.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Archivi_documento;
class Blocchi_documento;
class Registrazione;
class Table;
class Tabella;
struct DbfField;

class Documento_base
{
public:
    Documento_base(const Documento_base &) = delete;
    Documento_base &operator=(const Documento_base &) = delete;

    bool Aperto() const;
    // The line buffer (a work table in the workstation's area).
    Tabella &Buffer();
    // An archive or work table of the document by name (case-insensitive).
    Tabella &Tabella_di(const QString &nome);
    // The same, null when the document has no table of that name.
    Tabella *Tabella_presente(const QString &nome);
    // After a save or deletion: the archives closed (their locks released)
    // and opened again; false when any cannot be opened (shown).
    bool Riapri_archivi();

protected:
    Documento_base() = default;
    ~Documento_base() = default;
    // Called once by the class's constructor with its Impl.
    void Usa_archivi(Archivi_documento &archivi) { m_archivi = &archivi; }
    // A new document's values: the header blank and dated today, the others
    // (causal, totals, progressives ...) blank.
    template <class Testata, class... Altri> static void Azzera_documento(Testata &testata, Altri &...altri)
    {
        testata = {};
        testata.data = Oggi();
        ((altri = {}), ...);
    }
    // A new document on open archives: their locks released, the line
    // buffer emptied; nothing while closed.
    void Ricomincia_archivi();

private:
    Archivi_documento *m_archivi = nullptr;
};

// The steps of one save or deletion; an empty step is skipped. A step that
// returns false has shown its message.
struct Passi_registrazione
{
    std::function<bool()> controlli;
    std::function<void(Blocchi_documento &)> blocchi; // the locks the writes need
    std::function<bool()> numero;                     // under the locks
    QString documento;                                // how the journal and its messages name it
    std::function<QString()> nome_documento;          // the same, when it depends on the number
    std::function<bool(Registrazione &)> scrivi;      // reverse the stored version, write, apply, side records
    std::function<void()> uscite;                     // after the release: prints, copies, files
};

// A line copied between an archive and its buffer into a freshly appended
// (blank) record as Copia_record copies it, by a plan made once per load or
// save: the fields of both tables with one name and one definition. The
// source's values are read from its record image; a field of another
// definition or a memo leaves the copy to Copia_record.
class Copia_riga_documento
{
public:
    Copia_riga_documento(const Table &destinazione, const Table &sorgente);
    ~Copia_riga_documento();
    Copia_riga_documento(const Copia_riga_documento &) = delete;
    Copia_riga_documento &operator=(const Copia_riga_documento &) = delete;

    void Copia(Table &destinazione, Table &sorgente) const;

private:
    std::vector<DbfField> m_campi;
    std::vector<int> m_destinazione;                      // each field's number in the destination
    mutable std::vector<std::pair<int, uint32_t>> m_byte; // one copy's fields that go across as bytes
    bool m_generica = false;
};

// Runs the steps in their order; false when one stopped (nothing written
// then) or the bracket could not end (undone).
bool Esegui_registrazione(const Passi_registrazione &passi);

// The line buffer on row riga. The buffer is the workstation's own work
// table, open exclusive, so the row in memory is the row on disk: it is
// read again only when the buffer stands elsewhere or is not exclusive, and
// the row after the current one comes through the engine's read-ahead
// (pending changes are committed either way, as a move would).
void Torna_su_riga(Tabella &buffer, uint32_t riga);

// The date of a document being confirmed: given, typed in full (digitata,
// the date field's text; empty: data alone counts), within the working
// period (or, solo_fine, not after its end) and, after the user's Yes,
// later than today. False: shown (or not confirmed); campo names the
// control to focus.
bool Controllo_data_documento(const QDate &data, QString &campo, const QString &digitata = {}, bool solo_fine = false);
// The first part of it: the date given and, when digitata is not empty,
// typed in full; false with "La data del <documento> è errata." (a short
// year) or "Inserire la data del <documento>" shown.
bool Data_digitata_intera(const QDate &data, const QString &digitata, const QString &documento);

// The letter of intent (protocol "NNNNNNNNNNNNNNNNN-NNNNNN" with the date of
// its receipt) and the public body's purchase-order data of a document.
// False: shown; campo names the control to focus.
bool Controllo_dichiarazione_intento(const QString &protocollo, const QDate &data, QString &campo);
struct Dati_ordine_pa
{
    int tipodoc_id = 0; // 1 purchase order, 2 contract, 3 agreement
    QString ord_id, ord_cup, ord_cig, ord_com;
    QDate ord_data;
};
bool Controllo_dati_ordine_pa(const Dati_ordine_pa &dati, QString &campo);

} // namespace vorn
