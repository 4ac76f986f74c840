#pragma once
// The stock movement a transport document or an invoice generates on
// confirmation: a MOVMAG header and one MOVDET line per document line,
// numbered from the warehouse counter, with each article line posted to the
// progressives, the delivered quantities marked on the customer order lines
// and the state of those orders recomputed.

#include <QString>

#include <cstdint>

class QDate;

namespace vorn {

class Tabella;

struct Parametri_movimento_automatico
{
    Tabella &tabm2;   // the catalogue MOVMAG and MOVDET are opened through
    Tabella &buffer;  // the form's work copy of the lines (PUNTA, TIPOPRE, RECARTPRE, RECOCFPRE)
    Tabella &righe;   // the real line table (FATMOV or BOLMOV)
    Tabella &testata; // the document header (FATTURE or BOLLE)
    Tabella &causali, &articoli, &depositi, &tab_mag, &ordcli, &ordmovc;
    uint32_t record_testata = 0;
    int causale = 0; // of the movement
};
// Failures are shown to the user; false when nothing or not everything was
// generated.
bool Genera_movimento_automatico(const Parametri_movimento_automatico &p);

// State of a customer order from its lines in ORDMOVC: "I" nothing
// delivered, "P" part, "E" all.
QString Stato_ordine_cliente(Tabella &ordmovc, int numero, const QDate &data_ordine);

} // namespace vorn
