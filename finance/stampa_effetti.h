#pragma once
// The print of the presentation list "Effetti presentati" (its "PER_" copy
// first): the rows given, the first DITTA record, the chosen BANCHE record
// (the first one when none), the processing date and the kind (0 discount,
// 1 collection).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;
struct Colonna_layout;

namespace report {
class MemoryPipeline;
class Report;
} // namespace report

// Fields of the rows, in order.
extern const char *const kCampi_effetti_presentati[15];

// The built-in bill lists' columns: due date, instalment, amount, number
// and date, then `dopo_data`, the customer's code and name, then
// `dopo_cliente`, the bank and its ABI and CAB.
std::vector<Colonna_layout> Colonne_stampa_effetti(std::vector<Colonna_layout> dopo_data,
                                                   std::vector<Colonna_layout> dopo_cliente);

// The layout of the print when the models area has no template.
QByteArray Layout_effetti_presentati();

// Without a template nor a layout loaded, the one above.
bool Stampa_effetti_presentati(report::Report &r, report::MemoryPipeline &righe, Tabella &ditta, Tabella &banche,
                               uint32_t conto, int tipo, const QString &data_elaborazione);

} // namespace vorn
