#pragma once
// The opening stock of vehicles in a new working year: every frame in stock
// in the previous year's MEZZITEL becomes a load of one unit in the current
// area, posted to its model's progressives and deposits and to the frame.
// Without deposits all frames go into one movement, with deposits each frame
// has its own. The header VAT is per VAT code (the slots of an opening).
// The previous area is read through the table engine; every line is worked
// out first (Esc asked there keeps the frames read before it), then written
// in one posting bracket that runs to its end: a failure or a kill leaves
// the area as it was.

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn {

class Operazione_lunga;
class Tabella;

struct Tabelle_apertura_mezzi
{
    // The current area's.
    Tabella &mezzi, &mezzitel, &gruppi, &causali, &depositi, &ditta, &movdet, &movmag, &tab_iva, &tab_mag, &areedit;
    // The previous area's MEZZITEL and, for a cost of the model, its MEZZI.
    Tabella &telpre;
    Tabella *mezpre = nullptr;
    // A free component for the last-cost search of earlier years (MOVDET).
    Tabella *movpre = nullptr;
};

// "Calcolo valore per": the frame's own cost, or one of the model's.
enum class Costo_mezzo { Telaio, Medio, Ultimo, Vecchio, Ordinato };
// The field the cost is read from: MEZZITEL's for Telaio, else MEZZI's.
const char *Campo_costo_mezzo(Costo_mezzo costo);

struct Parametri_apertura_mezzi
{
    QDate data{};
    int causale = 0; // CAUSAMAG record
    Costo_mezzo costo = Costo_mezzo::Telaio;
    bool depositi = false; // TAB_MAG.DEPOSITI "S"
};

struct Esito_apertura_mezzi
{
    enum class Stato { Scritto, Nulla, Abbandonato, Bloccato, Errore } stato = Stato::Nulla;
    QString messaggio{};
    int telai = 0, movimenti = 0;
    int64_t primo = 0, ultimo = 0; // movement numbers
};

// The whole job on the tables (open, as the form holds them); op shows the
// frame worked on and asks Esc.
Esito_apertura_mezzi Genera_apertura_mezzi(const Tabelle_apertura_mezzi &t, const Parametri_apertura_mezzi &p,
                                           Operazione_lunga &op);

} // namespace vorn
