#pragma once
// The opening packaging movements of a new year: every customer's positive
// packaging balances in the previous year's area become one movement of
// kind "I" a customer, each line posted to the packaging stock and to the
// customer's balance; a packaging type known only to the previous year is
// copied in with its stock at zero. Worked out first, written in one
// posting bracket.

#include <QDate>
#include <QString>

#include <functional>

namespace vorn {

class Avanzamento;
class Tabella;

struct Tabelle_apertura_imballi
{
    // The current area's.
    Tabella &imballi, &imbcli, &imbdet, &imbmov, &tab_mag;
    // The previous area's IMBALLI and IMBCLI.
    Tabella &imbpre, &clipre;
};

struct Esito_apertura_imballi
{
    enum class Stato { Scritto, Nulla, Bloccato, Errore } stato = Stato::Nulla;
    QString messaggio{};
    int movimenti = 0, righe = 0;
    int primo = 0, ultimo = 0; // movement numbers
};

// stato: the second status panel (customer and packaging); avanzamento: the
// bar, one step a row of the previous IMBCLI over its record count.
Esito_apertura_imballi Genera_apertura_imballi(const Tabelle_apertura_imballi &t, const QDate &data,
                                               const std::function<void(const QString &)> &stato = {},
                                               Avanzamento *avanzamento = nullptr);

} // namespace vorn
