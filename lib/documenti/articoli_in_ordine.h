#pragma once
// " Articoli in ordine": the residuals of every open order of the
// movement's partner, article by article, in the work table _ARTXOR2 of
// Area_comune_2 (component _ARTXORD), where the user types the quantity
// to deliver on each order line; the chosen quantities then become
// movement lines, each order after its heading line.
//
// _ARTXOR2: CODICE C20, DESCART C92, NUMERO N6, DATA D, PUNTA N6,
// GIACENZA, IMPEGNATO, ORDINATO, IMPE_PROD, QD1..QD7, QTAORD, RESIDUO,
// GIADEP N13.3, PUNTAART N6, PUNTAORD N6, TIPO C1, TIPOCODICE N1,
// TIPOINP N1, NLOTTO C10; index _ARTXOR2.NTX on
// CODICE+DTOS(DATA)+STR(NUMERO,6). Rows in the order of the query (date,
// number, code) by record number.

#include <QString>

namespace vorn {

class Movimento_magazzino;
class Tabella;
struct Stato_prelievo;
struct Tabelle_ordine;

// Builds _ARTXOR2 (opened exclusively on artxor) from the order lines with a
// residual of the partner's orders not yet taken into the movement; each
// order listed is locked (Rlock, no wait) and its record added to bloccati
// as "nnnnnn|"; an order held elsewhere is left out with a message. False
// with a message on an SQL failure; the number of rows in righe.
bool Elenca_articoli_in_ordine(Movimento_magazzino &m, Tabelle_ordine &t, Tabella &artxor, const QString &ordini_presi,
                               const Stato_prelievo &s, QString &bloccati, int &righe);

// F9: rows with a quantity become movement lines; the orders used join
// the taken orders, the others are released. The number of lines written.
int Preleva_articoli_in_ordine(Movimento_magazzino &m, Tabelle_ordine &t, Tabella &artxor, QString &ordini_presi,
                               QString &bloccati, bool lotto_da_ordine);

// Releases the orders still locked by the selection (abandoning).
void Rilascia_ordini_bloccati(Tabelle_ordine &t, QString &bloccati);

} // namespace vorn
