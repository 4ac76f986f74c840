#pragma once
// Workshop job sheets (OFFICINA, lines OFFMOV) and service coupons
// (TAGLIAND, lines TAGLIDET) taken into a stock movement that unloads the
// parts they used, and the parts' workshop commitment IMPE_PROD moved by
// the movement's posting and deletion.

#include <cstdint>
#include <vector>

class QDate;

namespace vorn {

class Movimento_magazzino;
class Tabella;
struct Stato_prelievo;

// Copies the sheet's header (partner, price list, discounts, outgoing
// deposit, number) and every line into the movement; a part not available
// is named and taken all the same. A sheet already closed ("F") or without
// lines is refused with its message. The number of lines, 0 when refused.
int Carica_dati_officina(Movimento_magazzino &m, uint32_t record, const Stato_prelievo &s);

// The same for a coupon of the caller's TAGLIAND table, which keeps the
// coupon locked (one attempt) until the movement is reset: refused when
// held elsewhere, in a state other than I, T, P, L, without lines or with a
// part not in stock (CHEKGIACEN "O" and the stock check on).
int Carica_dati_tagliando(Movimento_magazzino &m, Tabella &tagliand, uint32_t record, const Stato_prelievo &s);

// Modes of the workshop commitment of the parts of a sheet or coupon.
enum class Impegno_officina { Togli = 1, Rimetti = 2, Blocca = 3 };

// The article lines of the sheet (OFFMOV, number + date + causal) or coupon
// (TAGLIDET, number): Togli lowers IMPE_PROD by each quantity, Rimetti
// raises it, Blocca locks each article record (waiting with the lock
// window). Writes go through the open posting bracket. False when a lock
// wait was given up.
bool Aggiorna_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero, const QDate &data,
                               int causale, Impegno_officina modo);
// The ARTICOLI records Aggiorna_impegno_officina moves, each once (for the
// save and deletion locks).
std::vector<uint32_t> Articoli_impegno_officina(Tabella &articoli, Tabella &righe, bool tagliando, int numero,
                                                const QDate &data, int causale);

} // namespace vorn
