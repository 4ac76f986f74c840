#pragma once
// Customer or supplier orders of a number and date range (and a sigla)
// deleted for good by their delivery state, after a numbered backup copy of
// the order tables. The tables are held exclusive from before the copy to
// the end, so the copy and the selection see what is deleted; the orders'
// lines give back the quantity they still commit or order on the articles
// and vehicle models; the deletion and the releases are one posting
// bracket (a killed process deletes nothing; Esc keeps the orders deleted
// before it), then the tables are packed.

#include <QDate>
#include <QString>

#include <functional>

namespace vorn {

class Avanzamento;
class Tabella;

struct Selezione_eliminazione
{
    bool fornitori = false;
    QDate data_da, data_a;
    int numero_da = 0, numero_a = 0;
    QString sigla; // SIGLA_ORD in upper case; empty: any
    // Customer choices "Evaso", "Evaso e Parzialmente evaso", "Parzialmente
    // evaso", "Inserito"; supplier choices without the second.
    int stato = 0;
};

// The order's fate by the totals of its lines.
bool Ordine_da_eliminare(bool fornitori, int stato, double ordinato, double consegnato);

struct Esito_eliminazione
{
    // Parziale: Esc after some orders were deleted; Abbandonato: before any.
    enum class Stato { Eliminato, Parziale, Nessuno, Fermato, Abbandonato } stato = Stato::Nessuno;
    int copia = 0;     // the backup number
    int eliminati = 0; // orders deleted
};

// Pack or reindex of one table with the status text to show; false when it
// failed (the caller hands the engine's progress to its gauge).
using Manutenzione_ordini = std::function<bool(Tabella &, bool pack, const QString &stato)>;

// The messages of the Part are shown here; Fermato: stopped by one of them
// or by the exclusive open given up.
Esito_eliminazione Elimina_ordini(const Selezione_eliminazione &s, Avanzamento *avanzamento,
                                  const Manutenzione_ordini &manutenzione);

} // namespace vorn
