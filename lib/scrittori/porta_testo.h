#pragma once
// Raw text to a printer port or to a file: the name must be one of the
// ports LPT1-LPT3, COM1-COM4 (with or without the colon, any case) or a
// file inside the allowed folder; anything else is refused with an Italian
// message and nothing is written.

#include <QByteArray>
#include <QString>

namespace vorn {

struct Destinazione_porta
{
    bool porta = false; // a device: written in place, not renamed
    QString percorso;   // the device or the file's full path
};

// The device of a port on this system (LPT1 "/dev/lp0", COM1 "/dev/ttyS0").
// False with errore when nome is neither an allowed port nor a file under
// cartella_ammessa (an existing folder; "" allows no file).
bool Destinazione_testo(const QString &nome, const QString &cartella_ammessa, Destinazione_porta &d, QString &errore);

// Sends testo to the port, or writes the file atomically.
bool Scrivi_testo_porta(const QString &nome, const QString &cartella_ammessa, const QByteArray &testo, QString &errore);

} // namespace vorn
