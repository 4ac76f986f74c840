/*
 * Builds the statement that groups amounts by key, year and month, and spreads its result into
 * twelve cells per year for each key. The two halves meet only in the result set: Carica finds
 * ANNO, MESE and IMPORTO by name and takes the columns before ANNO as the key. It compares each
 * row with the last entry alone, so rows must come sorted by key, as the ORDER BY leaves them.
 */
#include "lib/statistiche/piattaforma/somme_mensili.h"

#include "platform/sql/sql_connection.h"

namespace vorn {

std::vector<QString> Istruzione_somme_mensili(const QStringList &chiavi, const QString &data, const QString &importo,
                                              const QString &da, const QStringList &resto)
{
    QStringList gruppi;
    // Grouping and ordering go by column position: one key gives 1,2,3, the last two being year
    // and month.
    for (int i = 1; i <= chiavi.size() + 2; ++i)
        gruppi << QString::number(i);
    std::vector<QString> s;
    s.push_back(QStringLiteral("SELECT ") + (chiavi.isEmpty() ? QString() : chiavi.join(u',') + u',') +
                QStringLiteral("YEAR(%1) AS ANNO,MONTH(%1) AS MESE,SUM(%2) AS IMPORTO ").arg(data, importo));
    s.push_back(QStringLiteral("FROM ") + da + u' ');
    for (const QString &r : resto)
        s.push_back(r);
    s.push_back(QStringLiteral("GROUP BY ") + gruppi.join(u',') + u' ');
    s.push_back(QStringLiteral("ORDER BY ") + gruppi.join(u',') + u' ');
    return s;
}

double Mesi_chiave::Totale(int anno) const
{
    double t = 0;
    if (anno >= 0 && anno < int(importi.size()))
        for (double v : importi[size_t(anno)])
            t += v;
    return t;
}

Somme_mensili::Somme_mensili(QList<int> anni) : m_anni(std::move(anni)) {}

void Somme_mensili::Carica(const SqlRowSet &righe)
{
    m_righe.clear();
    const int anno = righe.columnIndex("ANNO"), mese = righe.columnIndex("MESE"),
              importo = righe.columnIndex("IMPORTO");
    // A result lacking one of the three columns leaves the list empty.
    if (anno < 0 || mese < 0 || importo < 0)
        return;
    auto numero = [](const SqlValue &v) {
        return v.type == SqlValue::Real      ? v.r
               : v.type == SqlValue::Integer ? double(v.i)
                                             : SqlRowSet::textOf(v).toDouble();
    };
    // The key columns are those before ANNO.
    auto stessa = [&](const Mesi_chiave &m, int r) {
        for (int c = 0; c < anno; ++c)
            if (SqlRowSet::textOf(m.chiavi[size_t(c)]) != SqlRowSet::textOf(righe.valueAt(r, c)))
                return false;
        return true;
    };
    for (int r = 0; r < righe.recordCount(); ++r) {
        if (m_righe.empty() || !stessa(m_righe.back(), r)) {
            Mesi_chiave m;
            for (int c = 0; c < anno; ++c)
                m.chiavi.push_back(righe.valueAt(r, c));
            m.importi.assign(size_t(m_anni.size()), {});
            m_righe.push_back(std::move(m));
        }
        const int a = int(m_anni.indexOf(int(numero(righe.valueAt(r, anno)))));
        const int n = int(numero(righe.valueAt(r, mese)));
        // The entry is already open, so a key with rows only in other years still appears, its
        // cells all 0.
        if (a < 0 || n < 1 || n > 12)
            continue;
        m_righe.back().importi[size_t(a)][size_t(n - 1)] += numero(righe.valueAt(r, importo));
    }
}

} // namespace vorn
