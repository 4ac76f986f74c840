#pragma once
// Last cost, previous cost and last order cost of an article or vehicle
// model, looked up again from the load and supplier-order history each time
// a line is saved or removed, and the supplier's cost row of the article.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

struct Parametri_ultimo_costo
{
    uint32_t record_articolo = 0;
    QString tipo{};       // "A" article, "M" vehicle model
    bool mantieni = true; // off: the line is being removed and is left out
    Tabella *fornalt = nullptr;
    Tabella *areedit = nullptr;
    Tabella *precedente = nullptr; // a free component for earlier years' MOVDET
    Tabella *ditta = nullptr;
    int mmcc = 0, ssss = 0; // the supplier of the cost row (0: none)
};
// movdet on the line just posted (mantieni on) or being removed (off);
// causale on that line's reason; the earlier years are searched only with
// areedit, precedente and ditta. False only when a record lock was given up.
bool Aggiorna_ultimo_costo(Tabella &movdet, Tabella &causale, Tabella &articoli, const Parametri_ultimo_costo &p);

// ordmovf on the supplier order line saved (mantieni on) or being removed.
bool Ripristina_costo_ordine(uint32_t record_articolo, const QString &tipo, bool mantieni, Tabella &ordmovf,
                             Tabella &articoli);

} // namespace vorn
