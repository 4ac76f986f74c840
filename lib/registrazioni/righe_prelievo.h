#pragma once
// Small pieces shared by the routines that take lines from other documents
// into a stock movement (orders, quotes, transport documents, job sheets,
// boards).

#include <QString>

#include <cstdint>

class QDate;

namespace vorn {

class Movimento_magazzino;
class Tabella;

// Record of the code in the table's first order (upper case), 0 when none;
// the table stays on it.
uint32_t Cerca_codice_prelievo(Tabella &tabella, const QString &codice);
// The VAT codes of the margin scheme in TAB_MAG's first record, read
// afresh (TAB_MAG left on it): ESECARUSA and ESESCAUSA, blank without it.
struct Iva_margine_prelievo
{
    QString carusa, escausa;
};
Iva_margine_prelievo Leggi_iva_margine(Tabella &tab_mag);
// Record of a miscellaneous code in ARTVAR as Cerca_codice_prelievo, with
// its TIPOCODICE and TIPOINP (left as they are when none).
uint32_t Cerca_vario_prelievo(Tabella &artvar, const QString &codice, int &tipocodice, int &tipoinp);
// Record of the frame telaio of the vehicle codice in MEZZITEL (order 1);
// 0 when none or telaio is empty (MEZZITEL untouched).
uint32_t Cerca_telaio_prelievo(Tabella &mezzitel, const QString &codice, const QString &telaio);
// The value plus its VAT at the rate of the code (none: 0 %), 2 decimals.
double Valore_ivato(Movimento_magazzino &m, double valore, const QString &codice_iva);
// GIACENZA of the movement's causal ("+", "-" or other).
QString Segno_causale(Movimento_magazzino &m);
// A line unit: upper case padded to 2, "IM" blank.
QString Unita_prelievo(const QString &um);
// True when the special code (".1" ...) is in the list "|.1|.3|".
bool Speciale_tra(const QString &speciale, const char *elenco);
// Positions the lines table (order 1 keyed by number and date) on the first
// line of the document; the caller walks while number and date match.
void Prima_riga_documento(Tabella &righe, int numero, const QDate &data);

} // namespace vorn
