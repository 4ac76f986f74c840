#pragma once
// Compute first, then write: a reset, rebuild or opening works out every new
// figure into memory while it holds its tables whole, and only then writes
// the records whose figures change, in one posting bracket. A failed
// statement, Esc or a lock given up before the write leaves the old figures;
// Esc or a failure during it undoes the bracket; a killed process leaves a
// journal that the next start undoes. So the figures are always the old ones
// or the new ones whole.
//
// Numbers are written as the difference to the value read again under the
// row's lock (additive, rule 2 of the bracket); dates as before-images.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vorn {

class Blocchi_documento;
class Operazione_lunga;
class SqlRowSet;
class Tabella;

// Each row of a statement's result given to riga, on the job's progress
// (its count the rows'); false when Esc stopped the walk.
bool Scorri_righe(SqlRowSet &righe, Operazione_lunga &op, const std::function<void()> &riga);

// The tables of a job opened through the catalogue and those it holds whole
// locked in blocco (all of them when intere is empty).
enum class Tabelle_prese { Prese, Non_aperte, Bloccate };
Tabelle_prese Prendi_tabelle_intere(Tabella &catalogo, const std::vector<Tabella *> &apri, Blocchi_documento &blocco,
                                    const std::vector<Tabella *> &intere = {});

// The figures of one record, in the order of its table's fields.
struct Figure
{
    std::vector<double> numeri;
    std::vector<QDate> date;
    bool operator==(const Figure &) const = default;
};

// Figures that differ beyond the rounding of their fields.
bool Figure_diverse(const Figure &a, const Figure &b);

struct Tabella_calcolata
{
    Tabella *tabella = nullptr;
    std::vector<std::string> numeri{}; // "GIACENZA", "GIAINI"
    std::vector<int> decimali{};       // per number; missing: as computed
    std::vector<std::string> date{};
};

// A row to append when the table lacks it: its key on the first order, the
// test of a found row and the key fields of a new one. In a table held
// whole the append is journaled: a kill leaves the row whole or none.
struct Riga_nuova
{
    QString chiave;
    std::function<bool()> uguale;
    std::function<void()> riempi;
};

class Scrittura_calcolata
{
public:
    enum class Esito { Scritto, Abbandonato, Bloccato, Errore };

    explicit Scrittura_calcolata(std::vector<Tabella_calcolata> tabelle);

    // Figures of a table read now (numbers 0 and blank dates when missing).
    Figure Leggi(size_t tabella) const;
    // Walks table q in natural order from its first record: a record takes
    // the figures of nuovi, the others vuoto(old figures) (default: all 0
    // and blank); those that change join the writes. passo counts one step
    // per record for the progress. False on Esc.
    bool Confronta(size_t q, const std::map<uint32_t, Figure> &nuovi, Operazione_lunga &op, int &passo, int passi,
                   const std::function<Figure(const Figure &)> &vuoto = {});
    // One record's new figures, or a row to append with them.
    void Cambia(size_t q, uint32_t record, Figure nuove);
    void Accoda(size_t q, Riga_nuova riga, Figure nuove);
    // A record that goes (marked deleted, its before-image journaled).
    void Elimina(size_t q, uint32_t record);

    size_t Cambi() const { return m_cambi.size(); }
    // The writes in one bracket named documento, one progress step each;
    // errore gets the engine's text of a failed write. ultimo writes the
    // job's other records inside the same bracket, after the figures; false
    // from it undoes everything (Bloccato).
    Esito Scrivi(const QString &documento, Operazione_lunga &op, QString *errore = nullptr,
                 const std::function<bool()> &ultimo = {});

private:
    struct Cambio
    {
        size_t tabella;
        uint32_t record;
        Figure nuove;
        Riga_nuova riga;
        bool elimina = false;
    };
    std::vector<Tabella_calcolata> m_tabelle;
    std::vector<Cambio> m_cambi;
};

} // namespace vorn
