#pragma once
// The cost figures that documents keep on the article and vehicle-model
// records, rebuilt: the ordered cost with the date of the last supplier
// order (from the supplier-order lines), and the last and previous cost
// with their dates (from the cost-bearing load lines of the working year
// and the five before it). The new figures are worked out first, without
// locks, for the question; the master table is then held whole, the
// figures worked out again and every record cleared
// (when its date is not before the earliest source date) or given its new
// cost, written in one posting bracket: Esc, a lock given up or a killed
// process leaves the old figures.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;

enum class Costo_ripristino { Ordinato, Ultimo };

struct Riga_costo
{
    QString codice;
    uint32_t record = 0; // of the master record with that code, 0 when none
    QDate data;
    int numero = 0;
    double prezzo = 0;
    int quale = 1; // Ultimo: 1 last cost, 2 previous cost
};

struct Calcolo_costi
{
    bool errore = false;      // a table could not be read
    bool abbandonato = false; // Esc and Yes
    QDate inizio;             // the earliest source date
    std::vector<Riga_costo> righe;
};

// Net price of a supplier-order line: 0 with price 0, the price without
// discounts, else the three discounts one on the other, truncated to four
// decimals.
double Prezzo_netto_ordine(double prezzo, double sconto1, double sconto2, double sconto_listino);

// The rows of the kind (mezzi: "M" lines into MEZZI, else "A" into
// ARTICOLI): per code its latest order (date, then number) with the highest
// net price of its lines; or per code its last and previous cost-bearing
// load (date, then number) with the highest net cost of the movement's lines.
Calcolo_costi Calcola_costi(Costo_ripristino costo, bool mezzi, Avanzamento *avanzamento);

struct Esito_costi
{
    enum class Stato { Scritto, Abbandonato, Bloccato, Errore } stato = Stato::Scritto;
    QString errore{};
    int puliti = 0, record = 0;      // cleared, of the table's records
    int ripristinati = 0, righe = 0; // written from the rows, of the rows
};

// The clearing and the writes, under the master table's lock; the rows
// confirmed are worked out again under it, so that a cost posted after the
// question is not overwritten by an older one.
Esito_costi Scrivi_costi(Costo_ripristino costo, bool mezzi, const Calcolo_costi &confermato, Avanzamento *avanzamento);

// The closing summary of a run that wrote (an abandoned run changes
// nothing and shows none).
QString Riepilogo_costi(Costo_ripristino costo, bool mezzi, const Esito_costi &esito);

} // namespace vorn
