#pragma once
// Monthly turnover in one pass: one statement groups the counted documents
// by their keys, year and month (a row per key and month that moved), and
// the rows are spread into the twelve months of each year asked for. The
// customer card's 72 cells and the rolling year's 24 values come from here.
// Widget-free.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vorn {

class SqlRowSet;
struct SqlValue;

// "SELECT <keys>,YEAR(<data>) AS ANNO,MONTH(<data>) AS MESE,SUM(<importo>)
// AS IMPORTO FROM <da> <resto> GROUP BY .. ORDER BY ..": keys first, then
// year and month.
std::vector<QString> Istruzione_somme_mensili(const QStringList &chiavi, const QString &data, const QString &importo,
                                              const QString &da, const QStringList &resto = {});

struct Mesi_chiave
{
    std::vector<SqlValue> chiavi;                // the key columns of the row
    std::vector<std::array<double, 12>> importi; // [year index][month - 1]
    double Totale(int anno) const;               // the year's twelve months
};

class Somme_mensili
{
public:
    // The years of the cells, index 0 first; a row of another year is left out.
    explicit Somme_mensili(QList<int> anni);

    // The rows of the statement (keys, ANNO, MESE, IMPORTO), ordered by the
    // keys; one entry per key, in that order.
    void Carica(const SqlRowSet &righe);

    const std::vector<Mesi_chiave> &Righe() const { return m_righe; }
    const QList<int> &Anni() const { return m_anni; }

private:
    QList<int> m_anni;
    std::vector<Mesi_chiave> m_righe;
};

} // namespace vorn
