#pragma once
// Order lines taken into a stock movement (F5 " Ordini"): the open order's
// lines with a residual are copied into the pick-up buffer _ORDMAG of
// Area_comune_2, where the user selects rows and quantities; the selected
// rows then become movement lines carrying their order references (ORDINE,
// SIGLAORD, DATAORD, DETTAGLIO, RECOCF, QTAPRE), which the posting uses to
// deliver the order lines (ordini_movimento.h).
//
// _ORDMAG: NUMERO N6, SIGLA C3, DATA D, ARTICOLO C20, DESC C90, UM C2,
// IVA C4, QTAORD N13.3, PREZZO N15.4, SCONTO1 N5.2, SCONTO2 N5.2, PROVV N5.2,
// QTACONS N13.3, DETTAGLIO N4, SCONTOLIST N5.2, COLORE N2, TAGLIA N2,
// IMPORTO N15.2, RECART N6, RECTEL N6, TELAIO C20, TIPO C1, PUNTA N6,
// SELEZIONE L, QTA N13.3, PUNORD N6, TIPOCODICE N1, TIPOINP N1, GRUPPO C10,
// NOTE C20, NLOTTO C10, ELIMINATO N1. Row 1 of a filled buffer is the
// heading row ("Ordine N. ..."); then the order lines in line order. The
// movement creates the buffer when it opens (Movimento_magazzino::Tabella_di).

#include <QString>

#include <cstdint>

namespace vorn {

class Movimento_magazzino;
class Tabella;
struct Stato_prelievo;
struct Tabelle_ordine;

struct Esito_riempimento
{
    double residuo = 0;        // amount of the residuals (page footer)
    int dettaglio_massimo = 0; // highest order line number met
    int righe = 0;             // order lines that entered
};

// Empties the buffer and fills it from the order whose header record is
// given (Filling the buffer). The causal's stock sign and allowed kinds
// decide which rows start selectable.
Esito_riempimento Riempi_buffer_ordine(Movimento_magazzino &m, Tabelle_ordine &t, Tabella &ordmag,
                                       uint32_t record_testata, const Stato_prelievo &s);

// Turns the selected rows into movement lines (Taking the data, steps 6 to
// 9) and appends the order to the list of taken orders. dettaglio_massimo:
// vehicle lines without a frame number number their new order lines from
// it. The number of movement lines written.
int Preleva_righe_ordine(Movimento_magazzino &m, Tabella &ordmag, const Stato_prelievo &s, int &dettaglio_massimo,
                         QString &ordini_presi, bool lotto_da_ordine);

} // namespace vorn
