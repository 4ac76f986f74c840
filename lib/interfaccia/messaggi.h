#pragma once
// The program's messages: warning, question, information, the message form
// with captioned buttons and the information form listing lines. Code with
// no widgets asks through here, with the Windows flags and answers of
// message_flags.h.

#include "platform/ui/message_flags.h"

#include <QString>
#include <QStringList>

#include <memory>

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

// While it lives, plain messages (OK only) are held instead of shown, for
// a caller that tells a failure in words of its own; questions still go to
// the user.
class Messaggi_trattenuti
{
public:
    Messaggi_trattenuti();
    ~Messaggi_trattenuti();
    Messaggi_trattenuti(const Messaggi_trattenuti &) = delete;
    Messaggi_trattenuti &operator=(const Messaggi_trattenuti &) = delete;
    // The messages held so far, one after the other.
    QString Testo() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vorn
