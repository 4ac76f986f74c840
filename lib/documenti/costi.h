#pragma once
// Last cost, previous cost and last order cost of an article or vehicle
// model, looked up again from the load and supplier-order history each time
// a line is saved or removed, and the supplier's cost row of the article.

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Riga_progressivi;
class Tabella;

// The earlier years' MOVDET folders (with MOVDCOS) a save searches, newest
// first: found at its first incomplete search and kept for the others.
struct Anni_ultimo_costo
{
    bool letti = false;
    std::vector<QString> cartelle;
};

struct Parametri_ultimo_costo
{
    uint32_t record_articolo = 0;
    QString tipo{};       // "A" article, "M" vehicle model
    bool mantieni = true; // off: the line is being removed and is left out
    Tabella *fornalt = nullptr;
    Tabella *areedit = nullptr;
    Tabella *precedente = nullptr; // a free component for earlier years' MOVDET
    Tabella *ditta = nullptr;
    int mmcc = 0, ssss = 0;            // the supplier of the cost row (0: none)
    Anni_ultimo_costo *anni = nullptr; // null: looked up on each call
};
// movdet on the line just posted (mantieni on) or being removed (off);
// causale on that line's reason; the earlier years are searched only with
// areedit, precedente and ditta. A fornalt the caller holds whole keeps its
// lock. False only when a record lock was given up.
bool Aggiorna_ultimo_costo(Tabella &movdet, Tabella &causale, Tabella &articoli, const Parametri_ultimo_costo &p);

// The supplier's cost row found by Ultimo_costo_in_riga, written after the
// article's row by Scrivi_costo_fornitore.
struct Costo_fornitore
{
    bool scrivi = false;
    QString codice{};
    QDate data{};
    double costo = 0, prezzo = 0, sconto1 = 0, sconto2 = 0, sconto_listino = 0;
    int mmcc = 0, ssss = 0;
};
// Aggiorna_ultimo_costo for a caller that has the item's row open in riga
// (locked, current in articoli, read under its lock): the costs go into
// that row's commit. mantieni must be on (no message is shown).
void Ultimo_costo_in_riga(Tabella &movdet, Tabella &causale, Tabella &articoli, Riga_progressivi &riga,
                          const Parametri_ultimo_costo &p, Costo_fornitore &fornitore);
// False only when a record lock was given up. A fornalt the caller holds
// whole keeps its lock.
bool Scrivi_costo_fornitore(Tabella &fornalt, const Costo_fornitore &f);

// ordmovf on the supplier order line saved (mantieni on) or being removed.
bool Ripristina_costo_ordine(uint32_t record_articolo, const QString &tipo, bool mantieni, Tabella &ordmovf,
                             Tabella &articoli);

} // namespace vorn
