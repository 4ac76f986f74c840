#pragma once
// The causals a card or list takes: the rows of its causal grid (every
// stock causal of the kinds asked, ticked), the text of the ticked ones and
// the document sources their kinds switch on. Widget-free; the grid is
// selezioni/griglia_causali.h.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Causale_griglia
{
    int codice = 0; // the causal's record number in CAUSAMAG
    QString descrizione;
    bool seleziona = true;
    QString tipo; // its kind letter, upper case
};

// The causals of CAUSAMAG in record (code) order whose kind is one of the
// letters of tipi (and that ammessa accepts, standing on the record), each
// ticked.
std::vector<Causale_griglia> Causali_per_griglia(Tabella &causamag, const QString &tipi,
                                                 const std::function<bool(Tabella &)> &ammessa = {});

// The same rows as a causal work table holds them (CODICE, DESCCAU,
// SELEZIONA, TIPO), in record order; and each row's tick written back to
// the record of its position, only where it changed.
std::vector<Causale_griglia> Causali_tabella(Tabella &tabella);
void Segna_causali_tabella(Tabella &tabella, const std::vector<Causale_griglia> &righe);

// "|" + the code right-aligned in 3 for each ticked row with a code above 0,
// in grid order ("" when none is ticked).
QString Causali_selezionate(const std::vector<Causale_griglia> &righe);
// The codes of the ticked rows with a code above 0.
std::vector<int64_t> Codici_causali_selezionate(const std::vector<Causale_griglia> &righe);

// The sources the ticked kinds switch on: stock movements (M C S V J),
// invoices and credit notes (A F N D H K R X Z W), transport documents (B Y),
// receipts (I). With a destination the movements and receipts stay off. A
// kind L switches on nothing.
struct Fonti_causali
{
    bool movimenti = false, fatture = false, ddt = false, ricevute = false;
};
Fonti_causali Fonti_delle_causali(const std::vector<Causale_griglia> &righe, bool con_destinazione);

} // namespace vorn
