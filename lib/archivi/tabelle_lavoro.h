#pragma once
// Work tables: creation (fields given, or a source table's fields with the
// pointer fields PUNTA and ELIMINATO), the field-by-field copy between a
// work table and a real one, blanking a record, inserting a blank row in a
// work table bound to a grid, and the size of a file.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Table;
class Tabella;

// Where a work table is created and the fields it is given: parallel
// lists, one entry per field.
struct Nuova_tabella_lavoro
{
    QString cartella{};
    QString file{}; // blank with a source table: the work table's name + ".DBF"
    QStringList nomi{};
    std::vector<char> tipi{};
    std::vector<int> larghezze{}, decimali{};
    bool con_puntatori = true; // with a source table: PUNTA and ELIMINATO after the fields
};

// A work table's fields from a table of them.
struct Campo_tracciato
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};
Nuova_tabella_lavoro Tracciato_lavoro(const QString &cartella, const QString &file, const Campo_tracciato *campi,
                                      size_t quanti);

// Neither creation opens the file.
bool Crea_tabella_lavoro(Tabella &tabella, const Nuova_tabella_lavoro &nuova);
// The payment terms work table of the lists: CODICE (N 3), the record
// number of a CONDPAG record, and PAGAMENTO (C 60), its text.
Nuova_tabella_lavoro Tabella_lavoro_pagamenti(const QString &cartella, const QString &file);
// One record of the open work table per record of condpag in physical
// order; throws TableError.
void Copia_pagamenti(Tabella &lavoro, Tabella &condpag);
// The source's fields first, then the fields given.
bool Crea_tabella_lavoro_punta(const Table &sorgente, Tabella &lavoro, const Nuova_tabella_lavoro &nuova);

// Copies the fields of the same name from the source's current record into
// the destination's, converting between types; one Commit, only when
// something changed. Takes no lock. conferma false: the changes are left in
// the record for the caller's Commit.
bool Copia_record(Table &destinazione, Table &sorgente, bool conferma = true);
// Blanks the C, D and N fields primo..ultimo (0 = first / last) of the current record.
bool Azzera_record(Tabella &tabella, uint32_t record, int primo, int ultimo);
// Blanks every field of the current record but those named in tenuti (upper case).
void Azzera_record_tranne(Tabella &tabella, uint32_t record, const QStringList &tenuti);

// What a grid shows of a work table: detached while rows move under it.
class Sorgente_dati
{
public:
    virtual ~Sorgente_dati();
    virtual void Stacca() = 0;
    virtual void Riattacca() = 0;
};
// Inserts a blank row before the current record; the last `coda` fields
// (but ELIMINATO) stay with the physical rows.
void Inserisci_riga_tabella(Tabella &tabella, Sorgente_dati *sorgente, int coda);
// The same before row riga of a work copy (a grid's current row), fast
// mode or not; past the last row, or on none, a blank row appended. The
// table stands on the new row; false when none was added.
bool Inserisci_riga_prima(Tabella &tabella, uint32_t riga, int coda);

int64_t Dimensione_file(const QString &percorso); // -1 when missing

} // namespace vorn
