#pragma once
// The value columns' checks the document line grids share: quantity,
// price, discounts, amount, packages, weight, packaging quantities, colour
// and size, commission. A refusal shows its "ATTENZIONE !" message; a
// question answered No refuses silently. Other columns pass.

class QString;

namespace vorn {

class Tabella;

struct Regole_colonne_valori
{
    bool quantita_intere = false; // TAB_MAG.MOD_CON2 "N": no decimals
    bool modifica_prezzi = false; // TAB_MAG.MODPREZZI "C": a change is confirmed
};

// b on the line being edited; valore the typed number.
bool Controlla_colonna_valori(Tabella &b, const QString &campo, double valore, const Regole_colonne_valori &regole);

} // namespace vorn
