#pragma once
// The customer deposits (CLIDEPAR) reset and rebuilt for a selection of
// customers. Both compute every change first and then write it in one
// posting bracket while the table is held whole, so a lock refused or a
// killed process leaves the old figures; Esc keeps what was read before it
// (written to the end). The rebuild reads the lines
// through the walk the deposit list and the postings share; it adds to the
// figures it finds (a reset first, or the figures double).

#include "lib/documenti/depositi_clienti.h"

#include <QString>

#include <functional>

namespace vorn {

class Avanzamento;
class Tabella;

// "Entrate e Uscite" / "Progressivi", "Giacenza iniziale", "Totale".
enum class Parte_depositi { Movimenti = 0, Iniziale = 1, Totale = 2 };

struct Esito_depositi
{
    bool non_attiva = false;  // CLIDEP neither "S" nor "T": nothing done
    bool bloccato = false;    // a lock refused, or the tables not opened
    bool abbandonato = false; // Esc and Yes: what was read before it written
    bool errore = false;      // a write failed (testo_errore): nothing changed
    QString testo_errore;
    int righe = 0;        // rows visited (reset) or posted (rebuild)
    bool scritto = false; // the bracket wrote something
    // Reset: the deleted rows packed away (false: they stay hidden, the
    // reason in testo_errore).
    bool compresso = false;
};

// A previous year's final quantity below 0, customer and article named:
// 0 "Aggiorna", 1 "Non aggiornare", 2 "Aggiorna tutti i negativi",
// 3 "Non aggiornare tutti i negativi".
using Risposta_negativo = std::function<int(const QString &cliente, const QString &articolo)>;

// The message that refuses the previous year's folder ("" when it can be
// used; CLIDEPAR.DBF found from cartella upwards with CLIDEPAR.NTX beside
// it), and the folder where the file is.
QString Rifiuto_area_depositi(const QString &cartella, QString &trovata);

// The rebuild: Movimenti posts the selection's lines, Iniziale adds the
// final quantities of precedente (CLIDEPAR of the previous year, opened by
// the caller), Totale both.
Esito_depositi Aggiorna_depositi_clienti(const Selezione_clienti_deposito &s, Parte_depositi parte, Tabella *precedente,
                                         const Risposta_negativo &negativo, Avanzamento *avanzamento);

// The reset: the selection's rows of managed articles zeroed in the part
// chosen, the rows of unknown or unmanaged articles deleted and packed
// away. esclusiva: the form's CLIDEPAR, held exclusive since its show;
// none: the table is opened here and held whole for the run (packed only
// when it can then be opened exclusive).
Esito_depositi Azzera_depositi_clienti(const Selezione_clienti_deposito &s, Parte_depositi parte,
                                       Avanzamento *avanzamento, Tabella *esclusiva = nullptr);

} // namespace vorn
