#pragma once
// The receipt of a retail movement (kind V sale, J return) on the register
// of the workstation's user: the settings of M_GESMOV.ini, the records from
// the posted lines and the files for the driver (file_cassa.h).

#include <QDate>
#include <QString>

namespace vorn {

class Movimento_magazzino;
struct Impostazioni_cassa;

// The settings of the user (Codice_utente) in CONTROLLI/M_GESMOV.ini.
Impostazioni_cassa Impostazioni_cassa_movimento();

// What the validation decided for the receipt.
struct Pagamento_scontrino
{
    int tipo = 1; // the cash dialog's payment kind
    double importo = 0;
    QString codice_lotteria, descrizione; // description of the cash payment kind
    double sconto_documento = 0;          // equivalent document discount %
    double sconto_merce = 0;              // discount on goods gross
};

// After the posting of a movement whose register flag is on: the records
// of its live lines, the command file and the start file. False when the
// receipt was not issued (already told); the movement stays posted.
// comandi_scritti: the command file was written (its start file may have
// failed).
bool Emetti_scontrino_movimento(Movimento_magazzino &m, const Impostazioni_cassa &c, const Pagamento_scontrino &p,
                                bool *comandi_scritti = nullptr);

} // namespace vorn
