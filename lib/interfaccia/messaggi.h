#pragma once
// The program's messages: warning, question, information, the message form
// with captioned buttons and the information form listing lines. Code with
// no widgets asks through here, with the Windows flags and answers of
// message_flags.h.

#include "platform/ui/message_flags.h"

#include <QString>
#include <QStringList>

namespace vorn {

class TableError;

// The answer Chiedi_conferma gives for "Yes".
inline constexpr int Si = ui::IDYES;

void Mostra_messaggio(const QString &testo);
// A table failure a handler did not expect, shown with the engine's message.
void Mostra_errore_tabella(const TableError &e);
// Windows message-box flags in (292 = Yes/No, question, No preset), the
// Windows id of the button chosen out.
int Chiedi_conferma(const QString &testo, const QString &titolo, int flags);
void Messaggio_info(const QString &testo);
// 1..5 for the button pressed, 0 when the form was closed otherwise.
int Messaggio_pulsanti(const QString &testo, const QString &titolo, const QStringList &pulsanti, int = 1);
void Mostra_informazioni(const QString &titolo, const QStringList &righe);
// The prepared mail opened in the desktop's mail program for the user to
// send; false when it could not be opened.
bool Mostra_bozza_email(const QString &a, const QString &oggetto, const QString &corpo, const QStringList &allegati);

} // namespace vorn
