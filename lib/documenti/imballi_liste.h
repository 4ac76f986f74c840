#pragma once
// The first statement of the packaging lists (the movement list, the
// packaging cards and the customer packaging cards): the packaging lines of
// a year (IMBDET) with their movement's document (IMBMOV) and their
// packaging type (IMBALLI) into a work table, with each list's columns, type
// texts and conditions. The columns of the quantity by type and the signed
// quantity a row adds to the customer's balance come from the posting's
// sign rule (Segno_movimento_imballi), so a list's balance and the postings
// agree by construction. Widget-free.
//
// Invariants:
//  1. Every value of the selection is bound ("?"), never written into the
//     statement's text.
//  2. With no type ticked the statement takes no row (the lists refuse
//     before it, as the failure of their first phase).

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vorn {

class Parametri_sql;
struct SqlColumnHint;

// The type texts of a list: capitalised ("Carico Cliente", the movement
// list), mixed (the customer cards' selected year: "carico cliente" ...
// "Fattura", "Nota Credito", "DDT") or lower case.
enum class Testi_tipo_imballo { Maiuscoli, Misti, Minuscoli };
QString Testo_tipo_imballo(const QString &tipo, Testi_tipo_imballo testi);

// The type letters in the order of the type condition, and each one's
// quantity column.
inline constexpr const char *Tipi_imballo = "EUVFNBI";
QString Colonna_tipo_imballo(QChar tipo); // "QTA_C" for E ...

// The signed quantity of a row of alias (its TIPO and QTA) by the posting's
// sign rule: "+" adds, "-" subtracts, other letters 0.
QString Quantita_giacenza_sql(const QString &alias);

struct Selezione_imballi
{
    enum class Colonne {
        Movimenti,     // ROWID, TIPO_M; DESCIMB as stored; no quantity columns
        Schede,        // the quantity columns and IMBGIA
        Schede_clienti // those and GROUPIMB, PREZZO, UM, ALIQUOTA
    };
    Colonne colonne = Colonne::Schede_clienti;
    Testi_tipo_imballo testi = Testi_tipo_imballo::Misti;
    // "[folder/NAME]" of the year's tables.
    QString imbdet, imbmov, imballi;
    QString tipi; // the ticked letters
    // The code range (per_descrizione: on the upper-cased description);
    // empty ends open.
    bool per_descrizione = false;
    QString codice_da{}, codice_a{};
    std::optional<int64_t> numero_da{}, numero_a{};
    // The dates: both ends BETWEEN; only the end also the undated lines;
    // only the start from it.
    QDate data_da{}, data_a{};
    int mmcc = 0, ssss = 0; // both above 0: the customer
    int numdoc = 0;         // above 0: the movement's document number
    // One card (another year): its code and, above 0, its customer.
    QString imballo{};
    int mmcc_scheda = 0, ssss_scheda = 0;
};

// "SELECT ... INTO <into> FROM ..." with its values in p.
QString Istruzione_imballi(const Selezione_imballi &s, const QString &into, Parametri_sql &p);
// The types of its computed columns.
std::vector<SqlColumnHint> Colonne_imballi(const Selezione_imballi &s);

} // namespace vorn
