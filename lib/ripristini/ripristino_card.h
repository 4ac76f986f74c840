#pragma once
// The used and residual totals of the customers' fidelity cards (CLICARD)
// zeroed (nothing used, residual = loaded), or rebuilt from the card
// amounts of the transport documents (BOLLE) and the retail movements
// (MOVMAG, the opposite sign) of every working year, the causals counting
// for the card (CAUSAMAG CARD 1). CLICARD is held whole, the figures are
// computed first and written in one posting bracket: a duplicate year, a
// failed statement, Esc or a kill leaves the cards as they were. A card
// without movements gets nothing used.

#include "lib/ripristini/ripristino_totali.h"

#include <QString>

#include <vector>

namespace vorn {

class Avanzamento;

// Messages of the checks and of the missing year tables shown here.
Esito_ripristino Ripristina_card(bool ripristina, Avanzamento *avanzamento);

// The documents that moved the cards in one year's table: the transport
// documents (BOLLE, kind "D") and the retail movements (MOVMAG, kind "R",
// amount with the opposite sign) whose causal counts for the card.
struct Ramo_card
{
    const char *segno, *numero, *data, *tipo; // "-", "N_REGISTRA", "DATA_REG", "R"
    // "FROM [..] D LEFT OUTER JOIN [..] S ON (..) WHERE (D.NCARD>0) AND
    // (D.TIMP>0) AND (S.CARD=1)"
    QString da;
};
// The branches of every working year from dal_anno (0: all), BOLLE then
// MOVMAG; a missing table is said and skipped. False, after its message,
// when a year is listed twice.
bool Rami_documenti_card(int dal_anno, std::vector<Ramo_card> &rami);

} // namespace vorn
