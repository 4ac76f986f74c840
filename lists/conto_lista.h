#pragma once
// A customer's or supplier's name read for a list's cell.

#include <QString>

#include <functional>

namespace vorn {

class Tabella;

// The account mmcc/ssss sought in conti (an open CLIENTI or FORNITO:
// refreshed, order 1) and testo's text of the record found; empty for a
// code not above zero, no such account or a failed table (an engine error
// other than a lock, a corrupt file or I/O is shown).
QString Testo_conto_lista(Tabella &conti, int mmcc, int ssss, const std::function<QString(const Tabella &)> &testo);

// DE_AGG1 and a blank, leading blanks dropped.
QString Prima_riga_aggiuntiva(const Tabella &conti);

} // namespace vorn
