#pragma once
// The link between a deferred invoice and its transport documents: the
// documents it takes are marked "F" with its number and date, and a deleted
// invoice gives them back ("E", no invoice). Both write through the open
// bracket of the invoice's save or deletion, on BOLLE records its lock set
// holds (the caller adds them to its Blocchi_documento).

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Registrazione;
class Tabella;

// The live BOLLE records invoiced by invoice numero of data, by record
// number (order 6 when the table has it, else every record is read).
std::vector<uint32_t> Ddt_della_fattura(Tabella &bolle, int numero, const QDate &data);

// "125 del 03.02.2024": how the messages name the current BOLLE record.
QString Nome_ddt(const Tabella &bolle);

// A transport document as the invoice took it: still to invoice ("E"),
// with the number, date, causal and the header terms it was selected with
// (payment, discounts, commission, job) and, when set, its customer.
struct Ddt_atteso
{
    uint32_t record = 0;
    int numero = 0;
    QDate data;
    int causale = 0;
    int pagamento = 0;
    double sconto1 = 0, sconto2 = 0, scontopag = 0, provage = 0;
    int commessa = 0;
    int mmcc = 0, ssss = 0; // 0: not compared
};

// The values of the current BOLLE record as an invoice takes it.
Ddt_atteso Ddt_corrente(const Tabella &bolle);

// Read again under its lock: false (with the message naming it) when it
// was deleted, invoiced or changed elsewhere since it was selected.
bool Verifica_ddt_da_fatturare(Tabella &bolle, const Ddt_atteso &ddt);

// Marks the records "F" with the invoice's number and date.
void Segna_ddt_fatturati(Registrazione &reg, Tabella &bolle, const std::vector<uint32_t> &records, int numero,
                         const QDate &data);

// Gives back those of the records that still name the invoice.
void Ripristina_ddt_fatturati(Registrazione &reg, Tabella &bolle, const std::vector<uint32_t> &records, int numero,
                              const QDate &data);

} // namespace vorn
