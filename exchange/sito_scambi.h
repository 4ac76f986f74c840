#pragma once
// A package's transfer with the site as the price-list forms show it.

#include "lib/scambio/pacchetto_listini.h"
#include "platform/ui/widgets_fwd.h"

class QLabel;
class QProgressBar;

namespace vorn {

// Each block moved: " Trasferimento in corso ..." on info and operazione,
// barra shown at the bytes moved; abbandona read once the waiting events
// have run (" Abbandona" is the only input the transfer takes).
Avanzamento_sito Avanzamento_sito_scambi(ui::StatusBar *info, QLabel *operazione, QProgressBar *barra,
                                         const bool &abbandona);
// The status once the transfer ended: interrupted or completed.
void Fine_trasferimento_sito(ui::StatusBar *info, Esito_sito esito);

} // namespace vorn
