#pragma once
// Document lines summed per code while they are read: the table function
// SOMME_CODICI scans each branch's DBF once in record order, keeps the
// lines its filter takes and adds each sum whose conditions hold to the
// row of UPPER(code) (the text as the dbf tables give it, upper-cased as
// the dialect does), as "SUM(IIF(cond, value, 0)) ... GROUP BY 1" over the
// branches' union and a second grouping would. One row per code any
// branch took, sorted by CODICE as SQLite compares text; the sums added
// in record order, branch after branch. A branch whose table does not
// exist gives no lines. SQLite gets only the summed rows: join labels and
// descriptions on them once.
//
// Columns: CODICE, then S1 .. S28 in the plan's order (the unused ones 0;
// S13 .. S28 through SQL only);
// a count (0 decimals) comes as an integer, a quantity as a real.
// The plan travels as the call's only argument (a JSON text).

#include "lib/statistiche/piattaforma/per_testo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class Parametri_sql;

// A test on a field of the line (texts as the dbf tables give them).
struct Condizione_codici
{
    enum class Tipo {
        Testo,     // the text equals testo
        Maiuscolo, // UPPER of the text equals testo
        Pieno,     // a text that is not blank
        Numero,    // the number compares with numero
        Campi,     // the number compares with campo2's
        Data,      // a date in da .. a (yyyymmdd, both in): an empty one never
        Vuoto,     // an empty field (blank text, 0, no date) or no record joined
        Fuori      // a number (0 with no record joined) in none of numeri
    };
    enum Fonte { Riga = 0, Causale = 1, Testata = 2 }; // the record whose field it tests
    Tipo tipo = Tipo::Testo;
    int fonte = Riga;
    QString campo;
    QString confronto = QStringLiteral("="); // Numero, Campi: = <> > >= < <=
    QString testo;
    QStringList altri{}; // Testo, Maiuscolo: other texts that match too
    std::vector<double> numeri{};
    double numero = 0;
    QString campo2;
    int da = 0, a = 99991231;
    bool no = false; // the opposite: what the test does not take (a missing joined record included)

    static Condizione_codici Di_testo(const QString &campo, const QString &testo);
    static Condizione_codici Di_maiuscolo(const QString &campo, const QString &testo);
    static Condizione_codici Di_pieno(const QString &campo);
    static Condizione_codici Di_numero(const QString &campo, const QString &confronto, double numero);
    static Condizione_codici Di_campi(const QString &campo, const QString &confronto, const QString &campo2);
    static Condizione_codici Di_date(const QString &campo, int da, int a);
    static Condizione_codici Di_vuoto(const QString &campo);
    static Condizione_codici Di_fuori(const QString &campo, const std::vector<double> &numeri);
    // The same test on the causal's or the header's record.
    Condizione_codici Di(int f) const
    {
        Condizione_codici c = *this;
        c.fonte = f;
        return c;
    }
    Condizione_codici Non() const
    {
        Condizione_codici c = *this;
        c.no = !no;
        return c;
    }
};

// A sum: the field's value (campo "" counts 1; meno subtracted when given;
// negativo: the opposite added) when every condition holds. With data set
// the column is instead the value of the code's latest line whose
// conditions hold: the latest date, then the greatest numero (a number
// field, "" none), then the greatest value; NULL when no line holds them.
struct Somma_codici
{
    int colonna = 0; // 0-based among S1 .. S28 (S1 .. S12 read straight)
    QString campo, meno;
    std::vector<Condizione_codici> se;
    bool negativo = false;
    QString data{}, numero{}; // the latest line: its date and number fields
    // The value of the code's first line instead of a sum (its conditions
    // aside): a field every line of the code shares, such as a key's.
    bool primo = false;
};

// A branch: a table of lines; optionally each line joined (left outer) to
// the records of a causal table whose CODICE is the line's campo_causale,
// and to the header records of the same NUMERO, DATA and CODCAUSA; a line
// joined to two records counts twice, as the join gives it.
struct Ramo_codici
{
    QString tabella; // the DBF file, or the bracketed SQL path
    QString chiave;  // the code field
    std::vector<Condizione_codici> filtro;
    std::vector<Somma_codici> somme;
    QString causali{}, campo_causale{};
    QString testate{};
    bool taglia = false; // the code trimmed on the left too (TRIM, not only its padding)
    QString solo{};      // only this code (as the row gives it); "" every one
    // Further line fields of the key after chiave: the code is then every
    // key field's value (a number as a number, a date as yyyymmdd, a text
    // as the dbf tables give it, not upper-cased) joined by the unit
    // separator (0x1F); the numbers and dates come back through primo sums.
    QStringList chiavi{};
};

struct Piano_somme_codici
{
    std::vector<int> decimali; // of S1 .. Sn: 0 a count
    std::vector<Ramo_codici> rami;
    // A row per code as stored (not upper-cased; solo compared the same
    // way), as GROUP BY on TRIM(code) keeps them.
    bool come_scritto = false;

    QString Testo() const;
    static bool Da_testo(const QString &testo, Piano_somme_codici &piano);
};

inline constexpr int Colonne_somme_codici = 12;     // read straight into memory
inline constexpr int Colonne_sql_somme_codici = 28; // through SQL

// "SOMME_CODICI(?)" with the plan bound (the function registered).
QString Sql_somme_codici(Parametri_sql &p, const Piano_somme_codici &piano);

// The same sums read straight into memory, with no SQL around them, added
// into the rows of r: one row per code in the order the codes first came,
// codes of other bytes apart (as GROUP BY on UPPER(TRIM(...)) keeps them);
// runs of several plans may add into one r on columns of their own. The
// caller checks the tables' folders (a missing table is no lines).
struct Somme_per_codice
{
    std::vector<std::string> codici; // UPPER of the code, UTF-8
    std::vector<double> somme;       // Colonne_somme_codici a code
    Per_testo<uint32_t> indice;

    const double *Di(size_t i) const { return somme.data() + i * size_t(Colonne_somme_codici); }
};
struct Lettura_somme_codici
{
    bool cancellati = false; // deleted lines too (the connection's setting)
    // Percent 0..100 of the branches read, every few thousand lines; false stops.
    std::function<bool(int percento)> avanzamento{};
};
// False with errore set (a missing field, a table in use, stopped).
bool Leggi_somme_codici(const Piano_somme_codici &piano, const Lettura_somme_codici &l, Somme_per_codice &r,
                        QString &errore);

// The function known to every SQL connection (idempotent).
void Registra_somme_codici();

} // namespace vorn
