#pragma once
// Article pictures, the browser opener and the signature capture: small
// routines that open a window or a device for the forms.

#include <QString>

namespace vorn {

// Picture file of an article in AREA IMMAGINI ("" when none): the code
// with / \ : * ? " < > | as "-", first of .JPG .JPEG .BMP .GIF .PNG, the
// name in any case of letters.
QString Immagine_articolo(const QString &codice, bool con_cartella);
// Shows the article's picture in a modal window: the program's picture
// window (hook visore_immagini of lib/ganci.h), else a plain window.
void Mostra_immagine_articolo(const QString &codice, const QString &descrizione);
// Opens the program's browser form (hook browser of lib/ganci.h, a fresh
// one each time) on an address; with stili_fattura the address is an
// e-invoice shown through its style sheet. Errors are swallowed. Without
// an installed browser the address goes to the desktop.
void Apri_browser(const QString &indirizzo, bool stili_fattura);
// Signature into AREA COMUNE 2: FIRMA.PNG ("PNG") or FIRMA.BMP ("BMP"),
// 720 x 300, black on white. False after a message when nothing was captured.
bool Cattura_firma(const QString &formato);

} // namespace vorn
