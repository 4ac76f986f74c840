#pragma once
// The lines of transport documents taken into a new deferred invoice on
// the invoice form. Each document gives a ".3" line naming it ("DDT N. 125
// DEL 03.02.2024") and its lines but the deleted, charge and stamp ones
// (".4", ".6"-".9", which the invoice makes itself), each with N_BOL and
// D_BOL; the document joins the invoice's ddt_prelevati with the values it
// had, and the save marks it "F" in its bracket after reading it again
// under its lock.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Documento_fattura;
class Tabella;
struct Ddt_atteso;

// Takes the lines of the BOLLE record into the invoice's buffer (order 1 of
// bolmov). False, shown, nothing taken: a document deleted, invoiced, not
// to invoice, of another customer or taken already.
bool Preleva_ddt_fattura(Documento_fattura &doc, Tabella &bolle, Tabella &bolmov, uint32_t record,
                         const QString &descrizione_ddt = QStringLiteral("DDT N."));

// The documents of ddt_prelevati that a live goods line still names.
std::vector<Ddt_atteso> Ddt_collegati_fattura(Documento_fattura &doc);

// A live goods line names a transport document (N_BOL above 0).
bool Righe_da_ddt(Tabella &buffer);

// Appends the row riga to the invoice's buffer as a new line of its own:
// no stored line, order, lot or packaging behind it (those fields cleared
// where the buffer has them). Not committed.
void Accoda_riga_nuova_fattura(Tabella &buffer, Tabella &riga);

} // namespace vorn
