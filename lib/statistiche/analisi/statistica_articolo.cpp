/*
 * Builds SQL text for each available year and runs it in a chain: monthly sums go into one work
 * table, averages into a second that also carries the sums, and the changes are selected from the
 * second straight into memory. The chain runs once for all partners and again, with a partner
 * filter, when the request names one. Each statement reads the table written by the one before, so
 * the order is fixed and a failure ends the run. The opening function wraps the calculation and
 * hands the finished result to a display hook.
 */
#include "lib/statistiche/analisi/statistica_articolo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace vorn {

namespace {

// The working year from the work areas, the two before it from AREEDIT
// when the company has one; years without MOVDET are left out. A year
// listed twice or without its folder gets the year lookup's own message.
std::vector<Anno_area> Anni_statistica(int anno)
{
    // The messages on excluded years are left out when AREEDIT is missing. The MOVDET test below
    // is still needed, because a listed year may lack that table.
    Anni_precedenti a;
    a.Carica({.anno = anno,
              .anni = {anno, anno - 1, anno - 2},
              .tabelle = {QStringLiteral("MOVDET"), QStringLiteral("FATMOV"), QStringLiteral("CAUSAMAG")}});
    if (!a.Areedit_mancante())
        Messaggi_anni_esclusi(a.Anni_esclusi());
    std::vector<Anno_area> anni;
    for (const Anno_area &y : a.Anni())
        if (y.Ha(QStringLiteral("MOVDET")))
            anni.push_back(y);
    return anni;
}

// Step 1 (and 4): the monthly sums of every year into the work table. The
// article is ?1, the partner ?2/?3.
QString Istruzione_somme(const std::vector<Anno_area> &anni, bool vendite, bool partner, const QString &into)
{
    QStringList blocchi;
    // The partner's placeholders enter the text only in the second run, while the values for ?1,
    // ?2 and ?3 are passed in both.
    const QString filtro_partner = partner ? QStringLiteral(" AND M.MMCC=?2 AND M.SSSS=?3") : QString();
    for (const Anno_area &a : anni) {
        // FATMOV beside MOVDET; a year without causals fails the statement.
        const QString righe = a.Cartella_tabella(QStringLiteral("MOVDET"));
        const QString causali = a.Ha(QStringLiteral("CAUSAMAG"))
                                    ? a.Sql(QStringLiteral("CAUSAMAG"))
                                    : Percorso_tabella_sql(righe, QStringLiteral("CAUSAMAG"));
        // Stock movements: retail sales, or loads with the causal's rules.
        QStringList c{QStringLiteral("YEAR(M.DATA_REG) AS ANNO")};
        for (int n = 1; n <= 12; ++n) {
            const QString m = QStringLiteral("MONTH(M.DATA_REG)=%1").arg(n);
            if (vendite) {
                c << QStringLiteral("SUM(IIF(%1,M.QTA,0)) AS Q_%2").arg(m).arg(n)
                  << QStringLiteral("SUM(IIF(%1,M.IMPORTONET,0)) AS I_%2").arg(m).arg(n)
                  << QStringLiteral("SUM(IIF(%1 AND M.IMPORTONET<>0,M.QTA,0)) AS QN_%2").arg(m).arg(n);
            } else {
                c << QStringLiteral("SUM(IIF(%1 AND (S.GIACENZA IS NOT NULL),M.QTA,0)) AS Q_%2").arg(m).arg(n)
                  << QStringLiteral("SUM(IIF(%1 AND S.COSTO_ULT='S',M.IMPORTONET,0)) AS I_%2").arg(m).arg(n)
                  << QStringLiteral("SUM(IIF(%1 AND S.COSTO_ULT='S' AND M.IMPORTONET<>0,M.QTA,0)) AS QN_%2")
                         .arg(m)
                         .arg(n);
            }
        }
        QString b = QStringLiteral("SELECT ") + c.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM ") +
                    a.Sql(QStringLiteral("MOVDET")) + QStringLiteral(" M\n");
        if (!vendite)
            b += QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (S.CODICE=M.CAUSALE)\n");
        // ANNO comes from the registration date and not from the folder, so a line is counted
        // under the year of its own date.
        b += QStringLiteral("WHERE (M.TIPO='A') AND (M.IMPORTONET<>0) AND (M.ARTICOLO=?1) AND (M.TIPOMOV='") +
             (vendite ? QLatin1Char('V') : QLatin1Char('C')) + QStringLiteral("')") + filtro_partner +
             QStringLiteral("\nGROUP BY 1");
        blocchi << b;
        if (!vendite)
            continue;
        // Invoice lines: invoices only (credit notes and pro-forma excluded).
        QStringList f{QStringLiteral("YEAR(M.DATA) AS ANNO")};
        for (int n = 1; n <= 12; ++n) {
            const QString m = QStringLiteral("MONTH(M.DATA)=%1").arg(n);
            f << QStringLiteral("SUM(IIF(%1,M.QTA,0)) AS Q_%2").arg(m).arg(n)
              << QStringLiteral("SUM(IIF(%1,M.IMPXFAT,0)) AS I_%2").arg(m).arg(n)
              << QStringLiteral("SUM(IIF(%1 AND M.IMPXFAT<>0,M.QTA,0)) AS QN_%2").arg(m).arg(n);
        }
        // The condition on S.TIPO also drops lines whose causal is not found, although the join is
        // an outer one. Invoice amounts come from IMPXFAT and take the same I_ columns as the
        // retail amounts.
        blocchi << QStringLiteral("SELECT ") + f.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM ") +
                       Percorso_tabella_sql(righe, QStringLiteral("FATMOV")) + QStringLiteral(" M\nLEFT OUTER JOIN ") +
                       causali +
                       QStringLiteral(" S ON (S.CODICE=M.CODCAUSA)\n"
                                      "WHERE (M.TIPO='A') AND (M.IMPXFAT<>0) AND (M.ARTICOLO=?1) AND "
                                      "(S.TIPO IN ('F','A','R','D','H','K'))") +
                       filtro_partner + QStringLiteral("\nGROUP BY 1");
    }
    QStringList esterne{QStringLiteral("A.ANNO")};
    for (int n = 1; n <= 12; ++n)
        for (const char *famiglia : {"Q", "I", "QN"})
            esterne << QStringLiteral("SUM(A.%1_%2) AS %1_%2").arg(QLatin1String(famiglia)).arg(n);
    // UNION ALL keeps equal rows, which a plain UNION would merge and so lose sales. The outer
    // grouping then joins the retail and invoice rows of a year: Q_1 of 4 and Q_1 of 6 become one
    // row with 10.
    return QStringLiteral("SELECT ") + esterne.join(QStringLiteral(",")) + QStringLiteral("\nINTO ") + into +
           QStringLiteral("\nFROM (\n") + blocchi.join(QStringLiteral("\nUNION ALL\n")) +
           QStringLiteral("\n) A\nGROUP BY A.ANNO\nORDER BY A.ANNO");
}

// Step 2 (and 5): the monthly averages, rounded half-up to the cent.
QString Istruzione_medie(const QString &da, const QString &into)
{
    QStringList c{QStringLiteral("A.*")};
    // The divisor is QN, the quantity of the lines with an amount, and the test on it prevents a
    // division by zero. With I_1 = 20 and QN_1 = 3 the quotient 6.6667 plus 0.005 is cut to 6.67.
    for (int n = 1; n <= 12; ++n)
        c << QStringLiteral("IIF((A.QN_%1<>0) AND (A.I_%1<>0),TRUNCATE(A.I_%1/A.QN_%1+0.005,2),0) AS P_%1").arg(n);
    return QStringLiteral("SELECT ") + c.join(QStringLiteral(",\n")) + QStringLiteral("\nINTO ") + into +
           QStringLiteral("\nFROM ") + da + QStringLiteral(" A\nORDER BY ANNO DESC");
}

// Step 3 (and 6): each month's change against the nearest earlier month with
// an average, truncated to the cent.
QString Istruzione_variazioni(const QString &da)
{
    QStringList c{QStringLiteral("R.*")};
    for (int n = 2; n <= 12; ++n) {
        QString x = QStringLiteral("CASE WHEN R.P_%1=0 THEN 0").arg(n);
        // The branches run from the month just before back to January, and CASE takes the first
        // that holds. With P_1 = 10, P_2 = 0 and P_3 = 12, March skips February and gives
        // 12/10*100-100 = 20. The search stays within the row, so January of one year is never
        // compared with December of another.
        for (int m = n - 1; m >= 1; --m)
            x += QStringLiteral(" WHEN R.P_%1<>0 THEN TRUNCATE((R.P_%2/R.P_%1*100)-100,2)").arg(m).arg(n);
        c << x + QStringLiteral(" ELSE 0 END AS X_%1").arg(n);
    }
    return QStringLiteral("SELECT ") + c.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM ") + da +
           QStringLiteral(" R\nORDER BY ANNO DESC");
}

// Name, type, width and decimals of the sums table, in the column order of its statement. A column
// added to Istruzione_somme needs its entry here too.
std::vector<SqlColumnHint> Tipi_somme()
{
    std::vector<SqlColumnHint> t{{"ANNO", 'N', 4, 0}};
    for (int n = 1; n <= 12; ++n) {
        const std::string s = std::to_string(n);
        t.push_back({"Q_" + s, 'N', 16, 3});
        t.push_back({"I_" + s, 'N', 18, 2});
        t.push_back({"QN_" + s, 'N', 16, 3});
    }
    return t;
}

std::vector<SqlColumnHint> Tipi_medie()
{
    // The averages statement selects A.* before the P columns, so the list repeats the sums and
    // then adds the averages.
    std::vector<SqlColumnHint> t = Tipi_somme();
    for (int n = 1; n <= 12; ++n)
        t.push_back({"P_" + std::to_string(n), 'N', 16, 2});
    return t;
}

// Rows keep the order of the result set, which the last statement sorts by descending year. The QN
// columns are carried by the tables but not read here.
std::vector<Riga_statistica> Righe(SqlRowSet &rs)
{
    std::vector<Riga_statistica> righe;
    for (rs.first(); !rs.eof(); rs.next()) {
        Riga_statistica r;
        r.anno = int(rs.getInteger("ANNO"));
        for (int n = 1; n <= 12; ++n) {
            const std::string s = std::to_string(n);
            r.p[n - 1] = rs.getDouble("P_" + s);
            r.q[n - 1] = rs.getDouble("Q_" + s);
            // The changes statement makes no X_1 column, so January is set to 0 without asking for
            // it.
            r.x[n - 1] = n > 1 ? rs.getDouble("X_" + s) : 0;
        }
        righe.push_back(r);
    }
    return righe;
}

} // namespace

bool Calcola_statistica_articolo(Statistica_articolo &s, Avanzamento *avanzamento)
{
    s.codice = s.codice.trimmed().toUpper();
    // Both results are emptied first. A failure in phases 4 to 6 therefore leaves generale filled
    // and partner empty, and the return value has to be checked.
    s.generale.clear();
    s.partner.clear();
    Clessidra cursore;
    Stato_barra stato(avanzamento);
    const std::vector<Anno_area> anni = Anni_statistica(s.anno);

    // The table engine's settings go back after the SQL use, however it ends.
    struct Ripristino
    {
        // Declared before the connection, so it is destroyed after it: the settings are restored
        // once the SQL objects are gone, on the early returns as well.
        ~Ripristino() { Ripristina_ambiente_tabelle(); }
    } ripristino;
    SqlConnection sql;
    sql.setReadOnly(true);
    sql.setConnectPath(Sessione_corrente().Area_1.toStdString());
    const QString comune = Sessione_corrente().Area_comune_2;
    // All four tables are deleted even when no partner is asked for, so a general run does not
    // leave an earlier partner's tables behind.
    for (const char *nome : {"_ASPMA.DBF", "_ASPMR.DBF", "_CSPMA.DBF", "_CSPMR.DBF"})
        QFile::remove(QDir(comune).filePath(QLatin1String(nome)));
    if (anni.empty()) {
        stato.ripristina();
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tabella Ditta Aree non inizializzata. Impossibile proseguire"));
        return false;
    }
    if (!sql.connect()) {
        stato.ripristina();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 1.\nImpossibile proseguire.\n\n") +
                         sql.lastError());
        return false;
    }

    const bool vendite = s.tipo == 1;
    // The values are bound as parameters, so a quote in the article code cannot break the
    // statement.
    const std::vector<SqlValue> parametri{SqlValue::text(s.codice), SqlValue::integer(s.mmcc),
                                          SqlValue::integer(s.ssss)};
    const int passi = s.con_partner() ? 2 : 1;
    for (int passo = 0; passo < passi; ++passo) {
        const bool partner = passo == 1;
        const QString a = Percorso_tabella_sql(comune, QString::fromLatin1(partner ? "_CSPMA" : "_ASPMA"));
        const QString r = Percorso_tabella_sql(comune, QString::fromLatin1(partner ? "_CSPMR" : "_ASPMR"));
        const QString istruzioni[3] = {Istruzione_somme(anni, vendite, partner, a), Istruzione_medie(a, r),
                                       Istruzione_variazioni(r)};
        // Declared outside the phase loop because the third statement fills it and Righe reads it
        // after the loop. The first two write to work tables and get a row set of their own.
        SqlRowSet risultato;
        for (int i = 0; i < 3; ++i) {
            // The first run gives phases 1 to 3 and the partner run 4 to 6: passo 1 with i 0 is 3
            // + 0 + 1 = 4. The bar says "/6" also when only three are run.
            const int fase = passo * 3 + i + 1;
            stato.mostra(QString(), QStringLiteral(" Selezione Fase %1/6. Attendere ...").arg(fase),
                         QStringLiteral(" Selezione Fase %1/6. Attendere ...").arg(fase));
            // The types are set just before the statement that creates the table. The third phase
            // has no INTO and needs none.
            if (i == 0)
                sql.setIntoHints(Tipi_somme());
            else if (i == 1)
                sql.setIntoHints(Tipi_medie());
            SqlRowSet rs;
            if (!sql.open(istruzioni[i], i == 2 ? risultato : rs, parametri)) {
                // The text is copied before disconnecting, so the message still shows the error of
                // the failed statement.
                const QString errore = sql.lastError();
                sql.disconnect();
                stato.ripristina();
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL %1.\nImpossibile proseguire.\n\n")
                        .arg(fase) +
                    errore);
                return false;
            }
        }
        (partner ? s.partner : s.generale) = Righe(risultato);
    }
    sql.disconnect();
    return true;
}

void Apri_lista_statistica_articolo(const Richiesta_statistica_articolo &r)
{
    Statistica_articolo s;
    s.codice = r.codice.trimmed().toUpper();
    // The code is trimmed before this test, so one made of blanks counts as empty.
    if (s.codice.isEmpty() || r.anno <= 0)
        return;
    s.descrizione = r.descrizione;
    s.anno = r.anno;
    s.tipo = r.tipo;
    s.mmcc = r.mmcc;
    s.ssss = r.ssss;
    s.nominativo = r.nominativo;
    if (!Calcola_statistica_articolo(s, r.avanzamento))
        return;
    // Without a hook set, the calculation still runs and its result is dropped.
    if (const auto &mostra = Ganci_lib().liste.statistica_articolo)
        mostra(s);
}

} // namespace vorn
