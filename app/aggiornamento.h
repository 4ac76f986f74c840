#pragma once
// Online update, remote assistance and the users-table service function.
// The two outside programs are commands of the start-up ini (section
// Programmi, keys AGGIORNAMENTO and ASSISTENZA): a path, absolute or
// relative to the program folder. A waiting "<name>.NEW" replaces the
// program only when it is a regular file in the program folder.

#include <QString>
#include <QStringList>

namespace vorn {

// Program of a start-up ini key, "" when not set.
QString Programma_esterno(const QString &chiave);
// Copies <name>.NEW over the program when allowed; true when copied.
bool Sostituisci_programma(const QString &programma);
// At start: a waiting update program replaces the old one and its .NEW goes.
void Sostituisci_programma_in_avvio();

// Starts an outside program detached, in its own folder (the hook
// avvio_programma of app/ganci_programma.h starts them when installed).
bool Avvia_programma_esterno(const QString &programma, const QStringList &argomenti);

void ON_AGGIORNAMENTOClick();
void SEREMOTOClick();
void LBS_INFOFILEDblClick();

} // namespace vorn
