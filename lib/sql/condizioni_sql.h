#pragma once
// Conditions of a statement built with their values bound: every value goes
// into Parametri_sql in the order of its "?" in the text, so nothing typed
// reaches the statement's text. Widget-free.
//
// Invariants:
//  1. Each condition writes its "?" places and pushes its values at once:
//     the placeholders of Testo() follow the values' order as long as the
//     statement's text is assembled in the order the conditions were added
//     (and after the placeholders made before them).
//  2. An empty end of a range (but of a closed one), an empty filter and an empty IN list add no
//     condition; an IN list is never spliced (one "?" per item).
//  3. Expressions are the program's own text (field names, functions),
//     never user input.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vorn {

struct SqlValue;
struct SqlColumnHint;

// The values of a statement, each in its "?" place.
class Parametri_sql
{
public:
    Parametri_sql();
    ~Parametri_sql();
    QString Testo(const QString &valore);
    QString Intero(int64_t valore);
    QString Reale(double valore);
    QString Data(const QDate &valore); // an empty date is NULL
    const std::vector<SqlValue> &Valori() const;

private:
    std::unique_ptr<std::vector<SqlValue>> m_valori;
};

// The credit-note rule of every list: a document of kind "N" or "Z" counts
// negative. The expression of a field's signed value (the program's own
// alias and field names) and the test of a kind.
QString Importo_firmato_sql(const QString &alias, const QString &campo, const QString &nome);
bool Nota_di_credito(const QString &tipo_causa);

// A date range with its ends in order (a reversed range is turned round).
struct Estremi_date
{
    QDate da, a; // null = open end
    bool invertito = false;
};
Estremi_date Normalizza_intervallo_date(const QDate &da, const QDate &a);

// How a range of dates treats empty dates.
enum class Date_vuote {
    Prime, // an empty date comes before every date: taken when the range has no start
    Escluse,
};

class Condizioni_sql
{
public:
    explicit Condizioni_sql(Parametri_sql &parametri);

    // Texts from da to a (ends included); maiuscolo compares UPPER(expr)
    // with the upper-cased values. Empty ends are open.
    Condizioni_sql &Intervallo_testi(const QString &espressione, const QString &da, const QString &a,
                                     bool maiuscolo = false);
    // Both ends always, an empty one too (an empty range takes only empty
    // values, never everything).
    Condizioni_sql &Intervallo_testi_chiuso(const QString &espressione, const QString &da, const QString &a,
                                            bool maiuscolo = false);
    Condizioni_sql &Intervallo_interi(const QString &espressione, std::optional<int64_t> da, std::optional<int64_t> a);
    Condizioni_sql &Intervallo_reali(const QString &espressione, std::optional<double> da, std::optional<double> a);
    // Dates, normalised first (Normalizza_intervallo_date), unless taken
    // as typed: then a start after the end selects nothing.
    Condizioni_sql &Date_come_scritte(bool si = true)
    {
        m_date_come_scritte = si;
        return *this;
    }
    Condizioni_sql &Intervallo_date(const QString &espressione, const QDate &da, const QDate &a,
                                    Date_vuote vuote = Date_vuote::Prime);
    // Equality; an empty text adds nothing.
    Condizioni_sql &Uguale_testo(const QString &espressione, const QString &valore, bool maiuscolo = false);
    Condizioni_sql &Uguale_intero(const QString &espressione, int64_t valore);
    // IN lists; an empty list adds nothing.
    Condizioni_sql &In_testi(const QString &espressione, const QStringList &valori, bool maiuscolo = false);
    Condizioni_sql &In_interi(const QString &espressione, const std::vector<int64_t> &valori);
    // A condition of the program's own text, without values.
    Condizioni_sql &Fissa(const QString &testo);

    bool Vuote() const { return m_elenco.isEmpty(); }
    const QStringList &Elenco() const { return m_elenco; }
    // The conditions joined by AND, each in parentheses ("" when none).
    QString Testo() const;
    // "WHERE " + Testo(), or "" when there is no condition.
    QString Where() const;

private:
    Parametri_sql &m_parametri;
    QStringList m_elenco;
    bool m_date_come_scritte = false;
};

// Types of computed columns of a SELECT ... INTO (a text's width, a date
// that an IIF gives), for SqlConnection::setIntoHints.
class Colonne_into
{
public:
    Colonne_into();
    ~Colonne_into();
    Colonne_into &Testo(const QString &nome, int larghezza);
    Colonne_into &Numero(const QString &nome, int larghezza, int decimali);
    Colonne_into &Data(const QString &nome);
    Colonne_into &Logico(const QString &nome);
    const std::vector<SqlColumnHint> &Elenco() const;

private:
    std::unique_ptr<std::vector<SqlColumnHint>> m_colonne;
};

} // namespace vorn
