#pragma once
// The variation of one price or cost in the mass price updates: the new
// value from a source value by an amount, a percentage of a kind or the
// target list's own markup, rounded to the row's decimals in the row's
// mode, and the variation percentage shown beside it.

namespace vorn {

// "% percentuale", "% di ricarico", "moltiplica", "dividi".
enum class Tipo_variazione { Percentuale, Ricarico, Moltiplica, Dividi };
// "matematico", "per eccesso", "per difetto".
enum class Arrotondamento { Matematico, Per_eccesso, Per_difetto };

// The value to decimali decimals: half away from zero, or with
// 0.49 units of the last decimal added (up) or taken away (down) first.
double Arrotonda_prezzo(int decimali, Arrotondamento modo, double valore);

struct Variazione_prezzo
{
    double importo = 0;     // added to the source value
    double percentuale = 0; // by the kind; a negative percentage is a discount
    Tipo_variazione tipo = Tipo_variazione::Percentuale;
    bool ricarico_automatico = false; // the target list's own markup
    int decimali = 4;
    Arrotondamento arrotonda = Arrotondamento::Matematico;
};

struct Prezzo_variato
{
    double nuovo = 0;
    double percentuale = 0; // two decimals
};

// The amount first, else the percentage, else the markup of the target
// (ricarico, with the row's kind: a margin for "% di ricarico", else a
// plain percentage), else the source as it is; a source of 0 stays 0.
Prezzo_variato Varia_prezzo(const Variazione_prezzo &v, double origine, double ricarico = 0);

// The percentage from the source s to the new value n, two decimals: as a
// margin on n (ricarico; altrimenti when n equals s or s is not above 0),
// else as a variation of s (0 when n equals s or s is not above 0).
double Percentuale_variazione(bool ricarico, double s, double n, double altrimenti);

} // namespace vorn
