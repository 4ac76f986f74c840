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

// Neither creation opens the file.
bool Crea_tabella_lavoro(const QString &cartella, Tabella &tabella, const QString &file, const QStringList &nomi,
                         const std::vector<char> &tipi, const std::vector<int> &larghezze,
                         const std::vector<int> &decimali);
bool Crea_tabella_lavoro_punta(const QString &cartella, const Table &sorgente, Tabella &lavoro, const QString &file,
                               bool con_puntatori, const QStringList &nomi = {}, const std::vector<char> &tipi = {},
                               const std::vector<int> &larghezze = {}, const std::vector<int> &decimali = {});

// Copies the fields of the same name from the source's current record into
// the destination's, converting between types; one Commit, only when
// something changed. Takes no lock.
bool Copia_record(Table &destinazione, Table &sorgente);
// Blanks the C, D and N fields primo..ultimo (0 = first / last) of the current record.
bool Azzera_record(Tabella &tabella, uint32_t record, int primo, int ultimo);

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

int64_t Dimensione_file(const QString &percorso); // -1 when missing

} // namespace vorn
