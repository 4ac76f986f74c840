#pragma once
// Whether a code of a master table is still named by another table, before
// the code is deleted.

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

enum class Esito_uso { Libero, Usato, Errore };

// One place where a code is named: a table and the fields that may hold it
// (any of them). Document lines name a miscellaneous code only with the
// line kind "V": campo_tipo and tipo add that condition. chiave, when set,
// is the start of an index key of the table (as "TIPO+UPPER(ARTICOLO)")
// whose value for the code is tipo followed by the code padded to the
// field's width: the table is then sought instead of read through.
struct Uso_tabella
{
    QString tabella = {};
    QStringList campi = {};
    QString dove = {}; // " nei clienti": how the message names the table
    QString campo_tipo = {};
    QString tipo = {};
    QString chiave = {};
};

// The first of the uses that names the code (trimmed, compared without
// regard to case; a numeric field by its value): its index in *trovato.
// Each table is opened through the catalogue for the call; a table that
// does not exist in the work areas names nothing; one that cannot be read
// gives Errore (already reported).
Esito_uso Uso_codice(const std::vector<Uso_tabella> &usi, const QString &codice, int *trovato = nullptr);
Esito_uso Uso_codice(const QString &tabella, const QString &campo, const QString &codice);

} // namespace vorn
