#pragma once
// The sell-out extract's invoice lines summed while they are read: the
// table function SOMME_SELLOUT, a plan over the summing cursor
// (righe_sommate.h). Its lines are those of kind "A" dated da .. a that
// join an article, a causal and a customer of the extract's work tables
// (_ARTBIR by CODICE, _CAUBIR by CODICE, _CLIBIR by MMCC and SSSS; a line
// joined to two records counts twice, as the join gives it), grouped as
// the grouped statement groups them: per day, article status, VAT number,
// fiscal code and, for an own article (STATUSC the plan's status), its
// code, description, unit and litres; the competing ones per day and
// customer as "CONCORRENZA", "N.", 0. A credit causal (TIPO "N") counts
// negative. The rows whose quantity sums to 0 are left out; the others
// come sorted by STATUSC, DATA, COD_PARTIV, COD_FISCAL, ARTICOLO as the
// program's ORDER BY sorts them.
//
// Columns: DATA, STATUSC, COD_PARTIV, COD_FISCAL, ARTICOLO, DESCART, UM,
// IMPPUNTO, QTAPER, QTAHL (quantity times litres / 100), IMPPER, PUNTACLI
// (the greatest PUNTA of the group's customers); the numbers as a field
// N 20.4 keeps them, as the grouped statement's work table gave them back.
// The plan travels as the call's only argument (a JSON text).

#include <QString>

namespace vorn {

class Parametri_sql;

struct Piano_somme_sellout
{
    QString fatture, articoli, causali, clienti; // DBF files or bracketed SQL paths
    QString status_per;
    int da = 0, a = 0; // yyyymmdd, both in

    QString Testo() const;
    static bool Da_testo(const QString &testo, Piano_somme_sellout &piano);
};

// "SOMME_SELLOUT(?)" with the plan bound (the function registered).
QString Sql_somme_sellout(Parametri_sql &p, const Piano_somme_sellout &piano);

// The function known to every SQL connection (idempotent).
void Registra_somme_sellout();

} // namespace vorn
