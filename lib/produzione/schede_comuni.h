#pragma once
// What the production and the filling sheets share.

namespace vorn {

class Tabella;

// A causal fit for a sheet: in range, live, of that kind (TIPO), with no
// account (CLI_FOR blank); its code, else 0.
int Causale_scheda(Tabella &causali, int codice, const char *tipo);
// A sheet held by another workstation is neither saved nor deleted here:
// false after "ATTENZIONE ! Scheda in uso da altro utente.".
bool Scheda_libera(bool bloccata_altrove);

} // namespace vorn
