#pragma once
// The packaging items a customer's packaging card hands over to a new
// invoice and to a new packaging movement: one writer and one reader of
// each fixed-width item, so the two ends agree by construction.
//
// Invoice item, 80 characters, items one after another (no separator):
//   1-3    code, left-aligned, blank-padded
//   4-53   description, left-aligned, blank-padded
//   54-55  unit, left-aligned, blank-padded
//   56-59  VAT code, left-aligned, blank-padded
//   60-68  quantity, integer, zero-padded on the left
//   69-80  unit price, "@ZE 999999999,99": 2 decimals rounded half-up,
//          decimal comma, right-aligned, all blanks for 0
// Movement item, 62 characters: code (3), description (50), quantity (9) as
// above.
//
// Invariants:
//  1. Every written item has exactly its width: a longer value is cut to
//     its field and control characters (CR, LF, NUL ...) become blanks, so
//     no value moves the fields after it.
//  2. The readers take an item only when its code and its description are
//     not blank and its quantity is above 0.

#include <QString>

#include <vector>

namespace vorn {

struct Voce_imballo
{
    QString codice;
    QString descrizione;
    QString um{};
    QString iva{};
    int quantita = 0;
    double prezzo = 0;
};

inline constexpr int Larghezza_voce_fattura = 80;
inline constexpr int Larghezza_voce_movimento = 62;

QString Voce_fattura_imballo(const Voce_imballo &v);
QString Voce_movimento_imballo(const Voce_imballo &v);

// The items of a text, a trailing piece shorter than an item ignored;
// quantity and price read with Stringa_in_numero (invoice), the quantity
// with Stringa_in_intero (movement). Texts trimmed.
std::vector<Voce_imballo> Leggi_voci_fattura(const QString &testo);
std::vector<Voce_imballo> Leggi_voci_movimento(const QString &testo);

} // namespace vorn
