#pragma once
// The selected articles read straight from the article table, the rows of
// the selection's statement ("SELECT DISTINCT UPPER(TRIM(A.CODICE)) ...
// FROM <articles> A LEFT OUTER JOIN <code table> ... WHERE <range and
// filters> AND A.CODICE IS NOT NULL"): each filter as the statement takes
// it (the range and the filters on the upper-cased field, by bytes; the
// usual supplier's numbers), GR1 from each code table row joined (blank
// joins blank), rows of the same values once as DISTINCT keeps them, in
// record order. One reading, two sets of columns:
//  - VENDUTO_SELEZIONE: CODICE (TRIM(A.CODICE), as stored), DESCART,
//    GIACENZA, ORDINATO, DATA_C_ORD, GR1; GRUPPO joined as stored, the
//    other fields on the upper-cased code; GR1 "UPPER(TRIM(field)) /
//    TRIM(description)", "*" without one.
//  - COSTI_SELEZIONE: ARTICOLO, GR1, GR2; joined upper-cased on both sides;
//    GR1 "TRIM(field) / description", "***" without one; GR2 the article
//    by the range's field (see Articolo_costi in the costs chain).
// A missing field or description is "***". The plan travels as the call's
// only argument (a JSON text).

#include "lib/liste/selezione_articoli.h"

#include <QString>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

struct DbfField;

struct Piano_selezione_letta
{
    bool costi = false;                              // COSTI_SELEZIONE's columns, else VENDUTO_SELEZIONE's
    QString articoli, gruppi;                        // the DBF files (gruppi: GR1's code table)
    QString campo_gruppo;                            // GR1's article field, empty: none
    QString campo, da, a;                            // the range, its ends upper-cased
    std::vector<std::pair<QString, QString>> filtri; // field, value upper-cased
    int mmcc = 0, ssss = 0;                          // the supplier, when both are above 0

    QString Testo() const;
    static bool Da_testo(const QString &testo, Piano_selezione_letta &p);
};

// The file of a table named by its bracketed SQL path ("" when it is not).
std::filesystem::path File_selezione_letta(const QString &tabella);

// A field of the header by name and type (nullptr: none such).
const DbfField *Campo_selezione_letta(const std::vector<DbfField> &campi, const std::string &nome, char tipo);

// The plan of the selection v on the table articoli (bracketed SQL paths),
// GR1 on the article's field campo_gruppo from the code table codici
// (empty field: none), altri more equality filters (field, trimmed value;
// an empty value takes all): false when a table or a field read is not as
// the plan reads it, the statement to run then. campi (when given): the
// article table's header, for the caller's own fields.
bool Piano_selezione_diretta(const Valori_selezione_articoli &v, const QString &articoli, const QString &campo_gruppo,
                             const QString &codici, const std::vector<std::pair<QString, QString>> &altri,
                             Piano_selezione_letta &p, std::vector<DbfField> *campi = nullptr);

// VENDUTO_SELEZIONE and COSTI_SELEZIONE registered (once).
void Registra_selezione_letta();

} // namespace vorn
