#pragma once
// What the two drivers' forms check alike in their grids: the kind typed,
// the document typed by number (or chosen from its kind's list until one
// passes the form's check) and the date of a free entry.

#include <QDate>
#include <QString>

#include <functional>

namespace vorn {

class Tabella;
struct Archivi_documenti_autista;
struct Documento_autista;

// The kind typed: one of F N D O L, else "F" (a text that is none of them
// after the message that lists them).
QString Tipo_documento_digitato(const QString &testo);
// The document of that kind and number that passes controllo; when none
// does, its kind's list opens, again after each choice controllo refuses.
// False when the list was left. liste_assegnazione: the assignment form's
// own lists ("Documenti", "DDT", "Ordini") instead of the document lookups.
bool Scegli_documento_autista(const Archivi_documenti_autista &a, const QString &tipo, int numero,
                              const std::function<bool(const Documento_autista &)> &controllo, Documento_autista &doc,
                              bool liste_assegnazione = false);
// The date typed in a free entry, completed: empty or valid (false after
// the message, testo emptied).
bool Data_documento_digitata(QString &testo, QDate &data);

// The document of a row of a form's work copy (kind, number, date, causal,
// customer account and name, series, total), the number, date and series
// under the copy's own field names.
struct Campi_documento_autista
{
    const char *numero, *data, *sigla;
};
void Leggi_documento_autista(Tabella &b, const Campi_documento_autista &c, Documento_autista &d);
void Scrivi_documento_autista(Tabella &b, const Campi_documento_autista &c, const Documento_autista &d);

} // namespace vorn
