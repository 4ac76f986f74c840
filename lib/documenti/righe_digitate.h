#pragma once
// The checks of what is typed in the cells of a sales document's line
// (the buffer's current line): the free-goods units, the comments of the
// special lines, the additional descriptions of a miscellaneous code.

#include <QString>

#include <functional>

namespace vorn {

class Tabella;

// The unit typed on the buffer's current line: the free-goods units "SM",
// "OM", "IM" only on an article line, "SM" only with the discount-goods VAT
// code of tab_mag (then the line's IVA), "IM" only when conto_omaggio (the
// gift cost account) holds. A refusal shows its message; testo becomes the
// unit in upper case.
bool Controlla_unita_omaggio(Tabella &b, Tabella &tab_mag, const std::function<bool()> &conto_omaggio, QString &testo);

// The comment chosen in the list of the special line's code (".1", ".2",
// ".3", ".5") for the buffer's current line: its description (into desc),
// the VAT code (through iva) of a ".1", ".2", ".5" line, the quantity and
// price of a ".2" line, the amount of a ".1" or ".5" one, the account when
// whole. On the buffer's last line its two more texts follow as
// descriptive lines (nota). False when none was chosen. campo_qta: the
// line's quantity field.
bool Commento_riga_speciale(Tabella &b, const std::function<void(QString &iva)> &iva,
                            const std::function<void(const QString &testo)> &nota, QString &desc,
                            const char *campo_qta = "QTA");

// The additional descriptions DESC1..DESC5 of the miscellaneous code on the
// buffer's last line (artvar on its record), after the question: each one
// a descriptive line (nota). True when lines were added; the buffer back
// on the code's line.
bool Descrizioni_aggiuntive_riga(Tabella &b, Tabella &artvar, const std::function<void(const QString &testo)> &nota);

} // namespace vorn
