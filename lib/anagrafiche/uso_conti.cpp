/*
 * Searches the company's working years for rows that name an account, using a single SQL query.
 * The two catalogues say which tables and field pairs to look in; Conto_usato_negli_anni turns one
 * of them into a SELECT per table and year, which Unione_anni joins, and Interroga_archivi runs
 * the result. Each branch carries its own description and year, so the row that comes back says
 * where the account was found.
 */
#include "lib/anagrafiche/uso_conti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/sessione.h"
#include "platform/sql/sql_connection.h"

#include <QSet>
#include <QStringList>

namespace vorn {

const std::vector<Uso_conto> &Usi_fornitore()
{
    // The descriptions are placed between single quotes in the SQL text, so they must not contain
    // an apostrophe. The same holds for the customer list.
    static const std::vector<Uso_conto> usi{
        {"MOVMAG", "MMCC", "SSSS", "movimenti di magazzino"},
        {"FATTURE", "MMCC", "SSSS", "fatture"},
        {"BOLLE", "MMCC", "SSSS", "documenti di trasporto"},
        {"ORDFOR", "MMCC", "SSSS", "ordini fornitori"},
        {"OFFFOR", "MMCC", "SSSS", "offerte fornitori"},
        {"FORNALT", "MMCC", "SSSS", "fornitori alternativi degli articoli"},
        {"ARTICOLI", "MMCC_FORAB", "SSSS_FORAB", "articoli (fornitore abituale)"},
        {"MEZZI", "MMCC_FORAB", "SSSS_FORAB", "modelli mezzi (fornitore abituale)"},
        {"MEZZITEL", "MMCC_FOR", "SSSS_FOR", "telai (fornitore)"},
        {"GRUPPI", "MMCC_UFORN", "SSSS_UFORN", "gruppi merceologici (fornitore abituale)"},
    };
    return usi;
}

const std::vector<Uso_conto> &Usi_cliente()
{
    static const std::vector<Uso_conto> usi{
        {"MOVMAG", "MMCC", "SSSS", "movimenti di magazzino"},
        {"FATTURE", "MMCC", "SSSS", "fatture"},
        {"RICEVUTE", "MMCC", "SSSS", "ricevute"},
        {"BOLLE", "MMCC", "SSSS", "documenti di trasporto"},
        {"ORDCLI", "MMCC", "SSSS", "ordini clienti"},
        {"PREVENTI", "MMCC", "SSSS", "preventivi"},
        {"CONTRATT", "MMCC", "SSSS", "contratti"},
        {"OFFICINA", "MMCC", "SSSS", "schede di officina"},
        {"COMODATO", "MMCC", "SSSS", "contratti di comodato"},
        {"SCADENZE", "MMCC", "SSSS", "scadenze"},
    };
    return usi;
}

// Callers have to test the return value before usato: on an SQL error usato is still false, though
// nothing is known about the account.
bool Conto_usato_negli_anni(int mmcc, int ssss, const std::vector<Uso_conto> &usi, bool &usato, QString &dove,
                            QString &errore)
{
    usato = false;
    dove.clear();
    errore.clear();
    if (mmcc <= 0 || ssss <= 0)
        return true;
    QStringList nomi;
    for (const Uso_conto &u : usi)
        nomi << QString::fromLatin1(u.tabella);
    const QString unione =
        Unione_anni(Anni_ditta(), nomi, [&](const Anno_ditta &a, const QString &nome, const QString &sql) {
            QString parti;
            // A table listed with several field pairs gets one SELECT for each. The path and field
            // names go into one arg call, which replaces them together, so a "%4" inside a folder
            // name is not taken for a placeholder. ?1 and ?2 recur in every branch, so two values
            // serve the whole union.
            for (const Uso_conto &u : usi)
                if (nome == QLatin1String(u.tabella))
                    parti += (parti.isEmpty() ? QString() : QStringLiteral("\nUNION ALL\n")) +
                             QStringLiteral("SELECT '%1' AS DOVE, %2 AS ANNO FROM %3 WHERE %4=?1 AND %5=?2")
                                 .arg(QString::fromLatin1(u.descrizione))
                                 .arg(a.anno)
                                 .arg(sql, QString::fromLatin1(u.campo_mmcc), QString::fromLatin1(u.campo_ssss));
            return parti;
        });
    // No table was found for any year, so there is nothing to query and usato stays false.
    if (unione.isEmpty())
        return true;
    SqlRowSet q;
    // One row is enough to prove a use, hence LIMIT 1.
    if (!Interroga_archivi(QStringLiteral("SELECT * FROM (\n") + unione + QStringLiteral("\n) U LIMIT 1"),
                           {SqlValue::integer(mmcc), SqlValue::integer(ssss)}, q, errore))
        return false;
    usato = q.recordCount() > 0;
    if (usato) {
        q.first();
        // Gives, for example, "fatture (2023)".
        dove = q.getString("DOVE").trimmed() + QStringLiteral(" (") + QString::number(q.getInteger("ANNO")) +
               QLatin1Char(')');
    }
    return true;
}

} // namespace vorn
