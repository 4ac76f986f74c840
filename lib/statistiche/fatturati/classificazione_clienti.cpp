/*
 * Builds the SQL that sorts customers into those with turnover, those without and contacts, then
 * counts, lists and filters them by group and category. Statements are returned as phases that
 * must run in order, because later ones read the work tables and the result table that earlier
 * ones fill. The classified rows come by one of three routes: a direct reading of the tables, one
 * combined statement, or a chain of work tables. Counts, lists and cell filters then read the
 * result table, sharing one table of groupings and joins. The cell selection holds grid positions,
 * which the filter turns back into conditions matching the counts.
 */
#include "lib/statistiche/fatturati/classificazione_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"

#include <QDir>

#include <algorithm>
#include <initializer_list>

namespace vorn {

namespace {

// Each group text names either a column of the result table or one of the alias that its join key
// brings in, so the two must be changed together. A missing value becomes '***', which keeps those
// customers together in a visible group. Tags 2 and 10 share the join PRV and differ only in the
// column they read. The region must stay first, as the lookup by tag falls back on element 0.
const Raggruppamento_classificazione kRaggruppamentiClassificazione[] = {
    {1, "Regione", "IIF(TREG.REGIONE IS NULL,'***',UPPER(TREG.REGIONE))", "REG"},
    {2, "Provincia", "IIF(TPRV.CITTA IS NULL,'***',UPPER(TPRV.CITTA))", "PRV"},
    {3, "Comune", "IIF(C_LOC IS NULL,'***',UPPER(C_LOC))", ""},
    {4, "Categoria", "IIF(D_CAT IS NULL,'***',D_CAT)", ""},
    {5, "Status", "IIF(TSTA.DESC IS NULL,'***',UPPER(TSTA.DESC))", "STA"},
    {6, "Agente", "IIF(TAGE.NOMINATIVO IS NULL,'***',UPPER(TAGE.NOMINATIVO))", "AGE"},
    {7, "Zona", "IIF(TZON.DESCRIZ IS NULL,'***',UPPER(TZON.DESCRIZ))", "ZON"},
    {8, "Cap", "IIF(C_CAP IS NULL,'***',UPPER(C_CAP))", ""},
    {9, "Gruppo", "IIF(C_GRU IS NULL,'***',UPPER(C_GRU))", ""},
    {10, "Regione da Provincia", "IIF(TPRV.REGIONE IS NULL,'***',UPPER(TPRV.REGIONE))", "PRV"},
    {11, "Cliente", "1", ""},
};

// A code table of the company, or when the data area lacks it an empty
// table of the columns read (from vuota, none of its rows): a sparse area
// still classifies, its codes unknown.
QString Codici_classificazione(const char *tabella, const char *colonne, const QString &vuota)
{
    if (!Cerca_cartella_file(QLatin1String(tabella) + QStringLiteral(".DBF")).isEmpty())
        return QLatin1String(tabella);
    // The condition 1=0 gives a table with the right column names and no rows, so the outer join
    // that uses it still compiles and finds no match.
    return QStringLiteral("(SELECT ") + QLatin1String(colonne) + QStringLiteral(" FROM ") + vuota +
           QStringLiteral(" WHERE 1=0)");
}

// Regions and zones by their record number (the customer's COD_REG,
// COD_ZON) straight on TAB_REG and ZONE: the engine gives RECNO, so no
// copies of the two tables with a code column are built. The code tables
// by their code; risultato gives the columns of a table the area lacks.
QString Join_classificazione(const Raggruppamento_classificazione &g, const QString &risultato)
{
    // Each join is a left outer one: a customer whose code is blank or unknown stays in the result
    // with NULLs, which the group text turns into '***'. An inner join would drop that customer
    // from counts and lists.
    const QString j = QString::fromLatin1(g.join);
    if (j == u"REG")
        return QStringLiteral("LEFT OUTER JOIN %1 TREG ON (C.C_REG=TREG.RECNO) ")
            .arg(Codici_classificazione("TAB_REG", "0 AS RECNO,'' AS REGIONE", risultato));
    if (j == u"PRV")
        return QStringLiteral("LEFT OUTER JOIN %1 TPRV ON (UPPER(C.C_PRO)=UPPER(TPRV.PROV)) ")
            .arg(Codici_classificazione("TAB_PRV", "'' AS PROV,'' AS CITTA,'' AS REGIONE", risultato));
    if (j == u"STA")
        return QStringLiteral("LEFT OUTER JOIN %1 TSTA ON (UPPER(C.C_STA)=UPPER(TSTA.CODICE)) ")
            .arg(Codici_classificazione("TIPOSTAT", "'' AS CODICE,'' AS [DESC]", risultato));
    if (j == u"AGE")
        return QStringLiteral("LEFT OUTER JOIN %1 TAGE ON (C.C_AGE=TAGE.CODICE) ")
            .arg(Codici_classificazione("AGENTI", "0 AS CODICE,'' AS NOMINATIVO", risultato));
    if (j == u"ZON")
        return QStringLiteral("LEFT OUTER JOIN %1 TZON ON (C.C_ZON=TZON.RECNO) ")
            .arg(Codici_classificazione("ZONE", "0 AS RECNO,'' AS DESCRIZ", risultato));
    // Groupings that read only columns of the result table, and tag 11, need no join; the empty
    // text is still pushed as a piece of the statement.
    return {};
}

const char *const kStatiClassificazione[] = {"C_ST1", "C_ST2", "C_ST3"};

// Closes a customer branch in place and hands back the same vector. It must be called once every
// condition has been added to c, since the WHERE text is taken here.
std::vector<QString> &Fine_ramo_clienti(std::vector<QString> &s, const QString &tabella, const Condizioni_sql &c)
{
    s.push_back(QStringLiteral("FROM ") + tabella + QStringLiteral(" C "));
    s.push_back(c.Where() + QLatin1Char(' '));
    return s;
}

// The selected customers of one area: the customer's columns renamed;
// into: the area (ANNOSEL) too, the first into #CLISEL.
std::vector<QString> Ramo_clienti_classificazione(const Richiesta_classificazione &r, const QString &tabella, int area,
                                                  Parametri_sql &par, bool into = true)
{
    // The conditions bind their values in par, which the caller shares between the branches of one
    // statement, so placeholders and values stay in step across a UNION.
    Condizioni_sql c(par);
    c.Fissa(QStringLiteral("(C.MMCC>0 AND C.SSSS>0)"));
    // A copy, because an excluded status or category has to leave the ordinary "equals" conditions
    // yet is still read from r.filtri below. Left in, it would ask for the value and its opposite
    // at once and select nobody.
    Filtri_fatturati_clienti f = r.filtri;
    f.codiso.clear();
    if (r.escludi_status)
        f.status.clear();
    if (r.escludi_categoria)
        f.categoria.clear();
    f.Condizioni(c, QStringLiteral("C"));
    // "escludi": any other value, an empty one too.
    if (r.escludi_status && !r.filtri.status.isEmpty())
        c.Fissa(QStringLiteral("(C.STATUS<>%1 OR C.STATUS IS NULL)").arg(par.Testo(r.filtri.status)));
    // The test for NULL is needed because NULL<>'A' is not true in SQL. Excluding category 'A'
    // therefore keeps customers of 'B', of an empty category and of a NULL one.
    if (r.escludi_categoria && !r.filtri.categoria.isEmpty())
        c.Fissa(QStringLiteral("(C.CATEGORIA<>%1 OR C.CATEGORIA IS NULL)").arg(par.Testo(r.filtri.categoria)));
    if (r.filtri.agente > 0)
        c.Uguale_intero(QStringLiteral("C.COD_AGE"), r.filtri.agente);
    // The column is upper-cased to meet the list, which the request holds in upper case.
    c.In_testi(QStringLiteral("UPPER(C.PROVINCIA)"), r.province_regione);
    std::vector<QString> s{
        QStringLiteral("SELECT DISTINCT C.MMCC,C.SSSS,C.RAG_SOC AS C_RAG, "),
        QStringLiteral("C.INDIRIZZO AS C_IND,C.CAP AS C_CAP,C.LOCALITA AS C_LOC,C.PROVINCIA AS C_PRO, "),
        QStringLiteral("C.TELEFONO AS C_TEL,C.TELUFF AS C_UFF,C.TELEFAX AS C_FAX,C.CELLULARE AS C_CEL,"
                       "C.EMAIL AS C_EMA, "),
        QStringLiteral("C.COD_AGE AS C_AGE,C.COD_REG AS C_REG,C.STATUS AS C_STA,C.COD_ZON AS C_ZON,"
                       "C.GRUPPO AS C_GRU, "),
        QStringLiteral("C.CATEGORIA AS C_CAT,C.DE_AGG1 AS C_DA1,C.DE_AGG2 AS C_DA2 ")};
    // Used as a subquery, the branch carries neither the area nor a target table: the enclosing
    // statement adds ANNOSEL itself and has its own INTO.
    if (!into)
        return Fine_ramo_clienti(s, tabella, c);
    s.push_back(QStringLiteral(",%1 AS ANNOSEL ").arg(area));
    // Only the first branch of a UNION may name the target; the branch of area 2 adds its rows to
    // the same #CLISEL.
    if (area == 1)
        s.push_back(QStringLiteral("INTO #CLISEL "));
    return Fine_ramo_clienti(s, tabella, c);
}

// The DBF file of a bracketed SQL path ("[folder/NAME]").
QString File_classificazione(const QString &tabella)
{
    // "[dati/CLIENTI]" becomes "dati/CLIENTI.DBF"; a name without brackets just gets the
    // extension.
    QString t = tabella;
    if (t.startsWith(u'[') && t.endsWith(u']'))
        t = t.mid(1, t.size() - 2);
    return t + QStringLiteral(".DBF");
}

// The counted invoices of each year read, summed per customer in one
// pass; an invoice of no amount is kept (a group of 0): it still gives its
// customer turnover.
Piano_somme_fonti Piano_fatturato_classificazione(const Richiesta_classificazione &r)
{
    Registra_somme_fonti();
    Piano_somme_fonti piano;
    piano.periodo_unico = true;
    piano.testate_zero = true;
    piano.finestre = {{0, 99999999}};
    piano.agente = r.filtri.agente;
    // One branch per year, each pairing its invoices with the causals of the same year, so a
    // causal code is looked up in the table it was written under.
    for (const auto &[fatture, causali] : r.fatture)
        piano.rami.push_back(
            {Fonte_somme::Fatture, File_classificazione(fatture), QString(), File_classificazione(causali)});
    return piano;
}

// Gives at most one row per customer over all the years, which the join on MMCC and SSSS relies
// on: two rows would list the customer twice. The three arguments are bound in the order they are
// declared, ahead of whatever the caller binds next.
std::vector<QString> Fatturato_in_lettura(const Richiesta_classificazione &r, Parametri_sql &par)
{
    const QString testo = par.Testo(Piano_fatturato_classificazione(r).Testo()), minimo = par.Intero(0),
                  massimo = par.Intero(0);
    return {QStringLiteral("SELECT F.MMCC,F.SSSS,SUM(F.TNET) AS TNET "),
            QStringLiteral("FROM FATTURATO_TESTATE(%1,%2,%3) F ").arg(testo, minimo, massimo),
            QStringLiteral("GROUP BY 1,2 ")};
}

// The category descriptions keyed by their upper-cased code.
QString Categorie_classificazione(const QString &vuota)
{
    // vuota only has to be a table that exists when the statement runs. The single statement
    // passes the customer table here, since #CLISEL is not built on that route.
    return QStringLiteral("SELECT UPPER(CODICE) AS CHIAVE,[DESC] FROM ") +
           Codici_classificazione("TIPOSTAT", "'' AS CODICE,'' AS [DESC]", vuota) + QLatin1Char(' ');
}

// The plan of the rows read straight (Piano_clienti_classificati), "" none.
QString Piano_in_lettura(const Richiesta_classificazione &r)
{
    // Without invoices, or when summing by SQL is asked for, there is no direct plan and the
    // caller takes another route.
    if (!r.somme_in_lettura || r.fatture.empty())
        return {};
    const QString cartella = Cerca_cartella_file(QStringLiteral("TIPOSTAT.DBF"));
    return Piano_clienti_classificati(r, Piano_fatturato_classificazione(r).Testo(),
                                      cartella.isEmpty() ? QString()
                                                         : QDir(cartella).filePath(QStringLiteral("TIPOSTAT.DBF")));
}

// The category codes ?1 .. ?5 of the count.
QString Categoria_classificazione(int k)
{
    // Numbered placeholders let one bound code be named many times in a statement. The category
    // codes must therefore be the first five values bound.
    return QStringLiteral("?%1").arg(k);
}

} // namespace

// Chooses the route. With somme_in_lettura and at least one year of invoices, it tries the direct
// plan and, if that is empty, uses the single statement; otherwise it builds the chain of work
// tables. The routes share the progress texts, so the user sees the same steps whichever one runs.
std::vector<Fase_fatturati> Fasi_classificazione(const Richiesta_classificazione &r)
{
    std::vector<Fase_fatturati> fasi;
    if (r.somme_in_lettura && !r.fatture.empty()) {
        // The rows read straight from the tables, the file written once;
        // its rows the list's.
        const QString piano = Piano_in_lettura(r);
        if (!piano.isEmpty()) {
            // One reading does the customers, the turnover and the
            // classified rows: the phases' texts in their order.
            for (const char *stato : {" Selezione Clienti in corso ...", " Selezione Fase 1/5 in corso ...",
                                      " Selezione Fase 2/5 in corso ..."})
                fasi.push_back({QLatin1String(stato), {}, {}, 0, {}, {}, true});
            // The values are taken after the text within the same braced list, whose elements are
            // evaluated left to right. Read before par.Testo(piano) had run, they would lack the
            // plan.
            Parametri_sql par;
            fasi.push_back({QStringLiteral(" Selezione Fase 3/5 in corso ..."),
                            {QStringLiteral("SELECT ") + Colonne_clienti_classificati() + QLatin1Char(' '),
                             QStringLiteral("FROM CLASSIFICA_CLIENTI(%1) ").arg(par.Testo(piano))},
                            par.Valori(),
                            0});
            return fasi;
        }
        // One statement: the customers of each area, the company's with
        // their turnover summed while read, the categories met on the way,
        // in the list's order; then the file from the typed rows.
        Parametri_sql par;
        // True when one or two of the three states are ticked. All three cover every row and none
        // ticked is treated the same way, so neither case needs a condition.
        const bool filtra =
            r.fatturano + r.non_fatturano + r.contatti == 1 || r.fatturano + r.non_fatturano + r.contatti == 2;
        // Both sides are upper-cased already, so a plain binary comparison is enough to ignore
        // case. Being an outer join, it keeps customers whose category has no description.
        const QString categorie = QStringLiteral("LEFT OUTER JOIN (") + Categorie_classificazione(r.clienti) +
                                  QStringLiteral(") TCAT ON (UPPER(C.C_CAT)=TCAT.CHIAVE COLLATE BINARY) ");
        const QString d_cat = QStringLiteral("IIF(TCAT.DESC IS NULL,' ',UPPER(TCAT.DESC)) AS D_CAT ");
        // The state is decided by whether the join found a turnover row, not by its amount. Rows
        // of this branch belong to the company, so ANNOSEL is a fixed 1 and the contact flag a
        // fixed 0.
        std::vector<QString> s{QStringLiteral("SELECT C.*,1 AS ANNOSEL, "),
                               QStringLiteral("IIF((F.MMCC IS NOT NULL),1,0) AS C_ST1, "),
                               QStringLiteral("IIF((F.MMCC IS NULL),1,0) AS C_ST2, "),
                               QStringLiteral("IIF(1=2,1,0) AS C_ST3, "),
                               d_cat,
                               QStringLiteral("INTO #CLFT "),
                               QStringLiteral("FROM (")};
        // Customers, turnover and contacts bind into the same par in the order their text is
        // added. Moving a block means moving its binding with it.
        for (QString &x : Ramo_clienti_classificazione(r, r.clienti, 1, par, false))
            s.push_back(std::move(x));
        s.push_back(QStringLiteral(") C LEFT OUTER JOIN ("));
        for (QString &x : Fatturato_in_lettura(r, par))
            s.push_back(std::move(x));
        s.push_back(QStringLiteral(") F ON (C.MMCC=F.MMCC) AND (C.SSSS=F.SSSS) "));
        s.push_back(categorie);
        if (filtra) {
            QStringList stati;
            if (r.fatturano)
                stati << QStringLiteral("(F.MMCC IS NOT NULL)");
            if (r.non_fatturano)
                stati << QStringLiteral("(F.MMCC IS NULL)");
            // With only contacts ticked no state is left for the company's customers, so 1=0
            // empties this branch while keeping it as the head of the UNION, where the columns get
            // their names and #CLFT its definition.
            s.push_back(QStringLiteral("WHERE ") + (stati.isEmpty() ? QStringLiteral("(1=0)") : stati.join(u" OR ")) +
                        QLatin1Char(' '));
        }
        // Contacts join when they are ticked, or when no filter applies at all, which includes the
        // case of nothing ticked.
        if (!r.clienti_contatti.isEmpty() && (!filtra || r.contatti)) {
            // A UNION matches columns by position: 2,0,0,1 fall under ANNOSEL, C_ST1, C_ST2 and
            // C_ST3, with D_CAT last as in the first branch. A column added above has to be added
            // here at the same place.
            s.push_back(QStringLiteral("UNION ALL SELECT C.*,2,0,0,1,") + d_cat + QStringLiteral("FROM ("));
            for (QString &x : Ramo_clienti_classificazione(r, r.clienti_contatti, 2, par, false))
                s.push_back(std::move(x));
            s.push_back(QStringLiteral(") C ") + categorie);
        }
        // Code and area break ties between equal names, so the order of the file does not depend
        // on how the rows were read.
        s.push_back(QStringLiteral("ORDER BY UPPER(C_RAG),MMCC,SSSS,ANNOSEL "));
        fasi.push_back({QStringLiteral(" Selezione Clienti in corso ..."), std::move(s), par.Valori(), 0});
        // The turnover was summed while the customers were read.
        for (const char *stato : {" Selezione Fase 1/5 in corso ...", " Selezione Fase 2/5 in corso ..."})
            fasi.push_back({QLatin1String(stato), {}, {}, 0, {}, {}, true});
        // The result table is written from #CLFT, so this must come after the statement that fills
        // it and before the drop that follows.
        fasi.push_back({QStringLiteral(" Selezione Fase 3/5 in corso ..."),
                        {QStringLiteral("SELECT * "), QStringLiteral("INTO ") + r.risultato + QLatin1Char(' '),
                         QStringLiteral("FROM #CLFT ")},
                        {},
                        3});
        fasi.push_back(
            {QStringLiteral(" Selezione Fase 3/5 in corso ..."), {QStringLiteral("DROP TABLE #CLFT")}, {}, 3});
        return fasi;
    }
    // A work table given back as soon as no later statement reads it.
    auto elimina = [&fasi](const QString &stato, int fase, std::initializer_list<const char *> tabelle) {
        // Each drop becomes a phase of its own at the point of the call, so a call belongs after
        // the last phase that reads the table.
        for (const char *t : tabelle)
            fasi.push_back({stato, {QStringLiteral("DROP TABLE ") + QLatin1String(t)}, {}, fase});
    };
    {
        // Every statement of this route has its own parameters, so its placeholders and values
        // start afresh.
        Parametri_sql par;
        std::vector<QString> s = Ramo_clienti_classificazione(r, r.clienti, 1, par);
        if (!r.clienti_contatti.isEmpty()) {
            s.push_back(QStringLiteral("UNION ALL "));
            const std::vector<QString> b = Ramo_clienti_classificazione(r, r.clienti_contatti, 2, par);
            s.insert(s.end(), b.begin(), b.end());
        }
        // One ORDER BY closes the whole UNION; positions 1 and 2 are MMCC and SSSS.
        s.push_back(QStringLiteral("ORDER BY 1,2 "));
        fasi.push_back({QStringLiteral(" Selezione Clienti in corso ..."), std::move(s), par.Valori(), 0});
    }
    {
        // Invoices of the counted causals; credit notes subtract.
        Parametri_sql par;
        std::vector<QString> s;
        for (const auto &[fatture, causali] : r.fatture) {
            if (!s.empty())
                s.push_back(QStringLiteral("UNION ALL "));
            s.push_back(QStringLiteral("SELECT F.MMCC,F.SSSS,"));
            // Amounts under causal types N and Z are negated before summing: an invoice of 100 and
            // a type N document of 30 leave 70.
            s.push_back(QStringLiteral("SUM(IIF((S.TIPO='N') OR (S.TIPO='Z'),-F.TNET,F.TNET)) AS TNET "));
            // The size is 2 only in the first year, just after the two pieces above. A later year
            // starts with "UNION ALL" on a vector already filled, so INTO is written once. A piece
            // added before this test would change the count it relies on.
            if (s.size() == 2)
                s.push_back(QStringLiteral("INTO #FATXXX "));
            s.push_back(QStringLiteral("FROM ") + fatture + QStringLiteral(" F "));
            s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (F.CODCAUSA=S.CODICE) "));
            // This condition also removes invoices whose causal is not found: the outer join
            // leaves them NULL flags, which never equal 'S'.
            s.push_back(QStringLiteral(" WHERE ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) "));
            // The agent is bound again in each year's branch, as the text of each branch needs its
            // own placeholder.
            if (r.filtri.agente > 0)
                s.push_back(QStringLiteral(" AND (F.CODAGE=%1) ").arg(par.Intero(r.filtri.agente)));
            s.push_back(QStringLiteral("GROUP BY 1,2 "));
        }
        if (!s.empty())
            s.push_back(QStringLiteral("ORDER BY 1,2 "));
        fasi.push_back({QStringLiteral(" Selezione Fase 1/5 in corso ..."), std::move(s), par.Valori(), 1});
    }
    // A customer invoiced in two years has two rows in #FATXXX, and joining those would double the
    // customer. Here they become one: 100 and -100 give a row of 0, which still marks the customer
    // as having turnover.
    fasi.push_back(
        {QStringLiteral(" Selezione Fase 2/5 in corso ..."),
         {QStringLiteral("SELECT MMCC,SSSS, "), QStringLiteral("SUM(TNET) AS TNET "), QStringLiteral("INTO #FATOK "),
          QStringLiteral("FROM #FATXXX "), QStringLiteral("GROUP BY 1,2 "), QStringLiteral("ORDER BY 1,2 ")},
         {},
         2});
    elimina(QStringLiteral(" Selezione Fase 2/5 in corso ..."), 2, {"#FATXXX"});
    // The category descriptions, every record keyed by its upper-cased code:
    // the customers meet them on a stored key.
    fasi.push_back({QStringLiteral(" Selezione Fase 2/5 in corso ..."),
                    {QStringLiteral("SELECT UPPER(CODICE) AS CHIAVE,[DESC] "), QStringLiteral("INTO #CLCAT "),
                     QStringLiteral("FROM ") +
                         Codici_classificazione("TIPOSTAT", "'' AS CODICE,'' AS [DESC]", QStringLiteral("#CLISEL")) +
                         QLatin1Char(' ')},
                    {},
                    2});
    {
        // The state by the turnover row's key (a sum of 0 is turnover).
        const QString con = QStringLiteral("((F.MMCC IS NOT NULL) AND (C.ANNOSEL=1))");
        // #CLISEL holds both areas, and a contact may carry the same code as a customer with
        // turnover. Testing ANNOSEL in both conditions keeps a contact out of states 1 and 2
        // whatever the join finds.
        const QString senza = QStringLiteral("((F.MMCC IS NULL) AND (C.ANNOSEL=1))");
        const QString contatto = QStringLiteral("(C.ANNOSEL=2)");
        std::vector<QString> s{
            QStringLiteral("SELECT C.*, "),
            QStringLiteral("IIF(") + con + QStringLiteral(",1,0) AS C_ST1, "),
            QStringLiteral("IIF(") + senza + QStringLiteral(",1,0) AS C_ST2, "),
            QStringLiteral("IIF(C.ANNOSEL=2,1,0) AS C_ST3, "),
            QStringLiteral("IIF(TCAT.DESC IS NULL,' ',UPPER(TCAT.DESC)) AS D_CAT "),
            QStringLiteral("INTO #CLFT "),
            QStringLiteral("FROM #CLISEL C "),
            QStringLiteral("LEFT OUTER JOIN #FATOK F ON (C.MMCC=F.MMCC) AND (C.SSSS=F.SSSS) "),
            QStringLiteral("LEFT OUTER JOIN #CLCAT TCAT ON (UPPER(C.C_CAT)=TCAT.CHIAVE COLLATE BINARY) ")};
        QStringList stati;
        if (r.fatturano)
            stati << con;
        if (r.non_fatturano)
            stati << senza;
        if (r.contatti)
            stati << contatto;
        // The three conditions together are true for every row, so three ticks need no WHERE; no
        // tick gives none either, and all rows are kept.
        if (stati.size() == 1 || stati.size() == 2)
            s.push_back(QStringLiteral("WHERE ") + stati.join(QStringLiteral(" OR ")) + QLatin1Char(' '));
        s.push_back(QStringLiteral("ORDER BY UPPER(C.C_RAG),1,2 "));
        fasi.push_back({QStringLiteral(" Selezione Fase 3/5 in corso ..."), std::move(s), {}, 3});
    }
    const QString terza = QStringLiteral(" Selezione Fase 3/5 in corso ...");
    // #CLFT now holds all that the later steps need, so its three sources can go before the file
    // is written.
    elimina(terza, 3, {"#CLISEL", "#FATOK", "#CLCAT"});
    // The file from the typed rows in their order.
    fasi.push_back({terza,
                    {QStringLiteral("SELECT * "), QStringLiteral("INTO ") + r.risultato + QLatin1Char(' '),
                     QStringLiteral("FROM #CLFT ")},
                    {},
                    3});
    elimina(terza, 3, {"#CLFT"});
    return fasi;
}

// With a direct plan, the last phase already returns the list by name. On the other routes it only
// drops a work table, so a list statement is added to make the chain end in rows.
std::vector<Fase_fatturati> Catena_classificazione(const Richiesta_classificazione &r)
{
    // The plan is worked out here and again inside Fasi_classificazione from the same request. The
    // two must agree, or the list would be missing or read twice.
    const bool lista = Piano_in_lettura(r).isEmpty();
    std::vector<Fase_fatturati> fasi = Fasi_classificazione(r);
    if (lista)
        fasi.push_back(Istruzione_lista_classificazione(r.risultato, 11, false));
    return fasi;
}

// The reference points into the constant table and stays valid for the whole run.
const Raggruppamento_classificazione &Raggruppamento_classificazione_tag(int tag)
{
    for (const Raggruppamento_classificazione &g : kRaggruppamentiClassificazione)
        if (g.tag == tag)
            return g;
    // Tag 0 and any other: the region.
    return kRaggruppamentiClassificazione[0];
}

// Tag 10, the region reached through the province, sits next to the plain region. Tag 11 is left
// out because it groups nothing.
std::vector<int> Voci_raggruppamento_classificazione()
{
    return {1, 10, 2, 3, 4, 5, 6, 7, 8, 9};
}

// Columns 1 to 24 are six blocks of four: three states and their total. Column 7 gives k = 6/4+1 =
// 2 and s = 6%4 = 2, hence CLA23; column 8 gives s = 3, hence CLA2T; column 24 gives CLA6T.
QString Campo_cella_classificazione(int colonna)
{
    if (colonna <= 0)
        return QStringLiteral("GR1");
    if (colonna >= 25)
        return QStringLiteral("CLATOT");
    const int k = (colonna - 1) / 4 + 1;
    const int s = (colonna - 1) % 4;
    return QStringLiteral("CLA%1").arg(k) + (s == 3 ? QStringLiteral("T") : QString::number(s + 1));
}

Fase_fatturati Istruzione_conteggi_classificazione(const QString &risultato, int tag,
                                                   const std::array<QString, 5> &categorie, bool in_lettura)
{
    const Raggruppamento_classificazione &g = Raggruppamento_classificazione_tag(tag);
    // The test is on the grouping found, not on the tag passed, so an unknown tag that fell back
    // on the region takes this way too. An empty text means the file cannot be read straight, and
    // the SQL below does the count.
    if (in_lettura && g.tag == 1) {
        const QString cartella = Cerca_cartella_file(QStringLiteral("TAB_REG.DBF"));
        std::vector<SqlValue> valori;
        const QString testo = Istruzione_conteggi_classificati(
            risultato, cartella.isEmpty() ? QString() : QDir(cartella).filePath(QStringLiteral("TAB_REG.DBF")),
            categorie, valori);
        if (!testo.isEmpty())
            return {QStringLiteral(" Selezione Fase 5/5 in corso ..."), {testo}, std::move(valori), 5};
    }
    std::vector<QString> s{QStringLiteral("SELECT ") + QString::fromLatin1(g.gruppo) + QStringLiteral(" AS GR1, "),
                           QStringLiteral("SUM(1) AS CLATOT, ")};
    // A block's code, empty too, against the customer's (empty when none).
    for (int k = 1; k <= 5; ++k) {
        // COALESCE makes a NULL category equal to an empty code. With codes 'A', 'B' and three
        // empty ones, a customer of no category counts in blocks 3, 4 and 5 and also in "other",
        // so the block totals can add up to more than CLATOT.
        const QString c = Categoria_classificazione(k);
        for (int stato = 0; stato < 3; ++stato)
            s.push_back(QStringLiteral("SUM(IIF((%1=1) AND (COALESCE(C_CAT,'')=%2),1,0)) AS CLA%3%4, ")
                            .arg(QLatin1String(kStatiClassificazione[stato]), c)
                            .arg(k)
                            .arg(stato + 1));
        // The block total tests the category alone. As each classified row has exactly one state
        // set to 1, it equals the sum of the three columns before it.
        s.push_back(QStringLiteral("SUM(IIF((COALESCE(C_CAT,'')=%1),1,0)) AS CLA%2T, ").arg(c).arg(k));
    }
    QStringList uguali;
    for (int k = 1; k <= 5; ++k)
        uguali << QStringLiteral("(COALESCE(C_CAT,'')=%1)").arg(Categoria_classificazione(k));
    // "Other" takes the customers of none of the five, and those of no category.
    const QString altro = QStringLiteral("(NOT (") + uguali.join(QStringLiteral(" OR ")) +
                          QStringLiteral(")) OR (COALESCE(C_CAT,'')=''))");
    // The text altro closes one parenthesis more than it opens; this line and the total below each
    // open that one just before it. Keep the pair matched when editing either.
    for (int stato = 0; stato < 3; ++stato)
        s.push_back(QStringLiteral("SUM(IIF((%1=1) AND (").arg(QLatin1String(kStatiClassificazione[stato])) + altro +
                    QStringLiteral(",1,0)) AS CLA6%1, ").arg(stato + 1));
    s.push_back(QStringLiteral("SUM(IIF((") + altro + QStringLiteral(",1,0)) AS CLA6T "));
    s.push_back(QStringLiteral("FROM ") + risultato + QStringLiteral(" C "));
    s.push_back(Join_classificazione(g, risultato));
    s.push_back(QStringLiteral("GROUP BY 1 "));
    s.push_back(QStringLiteral("ORDER BY 1 "));
    std::vector<SqlValue> valori;
    // The codes go in block order, so block k is compared with ?k. They are trimmed and
    // upper-cased here, while C_CAT is compared as stored.
    for (const QString &c : categorie)
        valori.push_back(SqlValue::text(c.trimmed().toUpper().toStdString()));
    return {QStringLiteral(" Selezione Fase 5/5 in corso ..."), std::move(s), std::move(valori), 5};
}

// GR1 is appended after the columns of the result table and leads the order, so each group's
// customers come together. With tag 11 it is the constant 1, and the order is just by name, or by
// post code and then name.
Fase_fatturati Istruzione_lista_classificazione(const QString &risultato, int tag, bool per_cap)
{
    const Raggruppamento_classificazione &g = Raggruppamento_classificazione_tag(tag);
    std::vector<QString> s{
        QStringLiteral("SELECT C.* "), QStringLiteral(",") + QString::fromLatin1(g.gruppo) + QStringLiteral(" AS GR1 "),
        QStringLiteral("FROM ") + risultato + QStringLiteral(" C "), Join_classificazione(g, risultato)};
    s.push_back(per_cap ? QStringLiteral("ORDER BY GR1,UPPER(C.C_CAP),UPPER(C.C_RAG),C.MMCC,C.SSSS,C.ANNOSEL ")
                        : QStringLiteral("ORDER BY GR1,UPPER(C.C_RAG),C.MMCC,C.SSSS,C.ANNOSEL "));
    return {QStringLiteral(" Selezione Fase 4/5 in corso ..."), std::move(s), {}, 4};
}

bool Celle_classificazione::Contiene(int riga, int colonna) const
{
    return std::find(m_celle.begin(), m_celle.end(), std::pair{riga, colonna}) != m_celle.end();
}

// Both ends of the column range are included, and removing cells that are not selected does no
// harm.
void Celle_classificazione::Togli(int riga, int da, int a)
{
    std::erase_if(m_celle,
                  [&](const std::pair<int, int> &k) { return k.first == riga && k.second >= da && k.second <= a; });
}

// Keeps the selections of a row from overlapping: the group cell stands for the whole row, a total
// for its block, and a single cell is refused while either covers it. A wider cell first removes
// the narrower ones it replaces. The filter thus gets no redundant conditions from one row.
bool Celle_classificazione::Clic(int riga, int colonna, const std::function<bool(int)> &numero)
{
    // Column 25, the grand total, cannot be selected; the group cell in column 0 names the same
    // customers.
    if (riga < 0 || colonna < 0 || colonna >= 25)
        return false;
    auto qualcuno = [&numero](int da, int a) {
        for (int c = da; c <= a; ++c)
            if (numero(c))
                return true;
        return false;
    };
    if (colonna == 0) {
        // Read before the removal, which also takes away the clicked cell; asked afterwards, it
        // would be false and a second click could never switch the cell off.
        const bool c_era = Contiene(riga, 0);
        Togli(riga, 0, 24);
        // A row without any number in columns 1 to 24 is not selected, though the click still
        // reports a change.
        if (!c_era && qualcuno(1, 24))
            m_celle.emplace_back(riga, 0);
        return true;
    }
    if (Contiene(riga, 0))
        return false;
    if (Totale_cella_classificazione(colonna)) {
        const bool c_era = Contiene(riga, colonna);
        // For the total in column 8, this clears columns 5 to 8: the three states of its block and
        // the total itself.
        Togli(riga, colonna - 3, colonna);
        if (!c_era && qualcuno(colonna - 3, colonna - 1))
            m_celle.emplace_back(riga, colonna);
        return true;
    }
    // The total column of the clicked cell's block: column 6 gives (5/4+1)*4 = 8.
    const int totale = ((colonna - 1) / 4 + 1) * 4;
    if (!numero(colonna) || Contiene(riga, totale))
        return false;
    if (Contiene(riga, colonna))
        Togli(riga, colonna, colonna);
    else
        m_celle.emplace_back(riga, colonna);
    return true;
}

QString Celle_classificazione::Testo() const
{
    QString t;
    // Fixed widths let the text be cut back into cells: (3,5) then (12,24) give
    // "0000305|0001224|". Cells appear in the order of selection, so the same cells picked in
    // another order give a different text.
    for (const auto &[r, c] : m_celle)
        t += QString::number(r).rightJustified(5, u'0') + QString::number(c).rightJustified(2, u'0') + u'|';
    return t;
}

Fase_fatturati Istruzione_filtro_classificazione(const QString &risultato, int tag,
                                                 const std::vector<std::pair<int, int>> &celle,
                                                 const QStringList &gruppi, const std::array<QString, 5> &categorie,
                                                 bool per_cap)
{
    // The group text of tag 11 is the constant 1, which no row caption could be compared with, so
    // the region is used instead.
    const Raggruppamento_classificazione &g = Raggruppamento_classificazione_tag(tag == 11 ? 1 : tag);
    const QString e = QString::fromLatin1(g.gruppo);
    std::vector<SqlValue> valori;
    // Bound before any group text, so the five codes are ?1 to ?5 and the first usable cell's
    // group becomes ?6.
    for (const QString &c : categorie)
        valori.push_back(SqlValue::text(c.trimmed().toUpper().toStdString()));
    QStringList codici;
    for (int k = 1; k <= 5; ++k)
        codici << Categoria_classificazione(k);
    std::vector<QString> s{QStringLiteral("SELECT C.* "), QStringLiteral(",") + e + QStringLiteral(" AS GR1 "),
                           QStringLiteral("FROM ") + risultato + QStringLiteral(" C "),
                           Join_classificazione(g, risultato)};
    QString dove;
    for (const auto &[riga, colonna] : celle) {
        // A cell outside the grid, or whose row has no group text, is passed over before anything
        // is bound, so the numbering has no gaps.
        if (riga < 0 || riga >= gruppi.size() || colonna < 0 || colonna >= 25)
            continue;
        // The value is added first, so the size of the vector is already its placeholder number in
        // the next line.
        valori.push_back(SqlValue::text(gruppi.at(riga).toStdString()));
        const QString gruppo = QStringLiteral("(") + e + QStringLiteral("=?%1)").arg(valori.size());
        const int resto = (colonna - 1) % 4;
        // Column 0 must be tested first: its remainder is -1, which would index before the state
        // names. A remainder of 3 is a block total and adds no state. Column 7 has remainder 2, so
        // it asks for C_ST3=1 within block 2.
        const QString fine = colonna == 0 || resto == 3
                                 ? QStringLiteral(") ")
                                 : QStringLiteral(" AND (C.%1=1)) ").arg(QLatin1String(kStatiClassificazione[resto]));
        const int k = (colonna - 1) / 4 + 1;
        QString termine;
        if (colonna == 0)
            termine = gruppo + QLatin1Char(' ');
        else if (k <= 5)
            termine = QStringLiteral("((") + gruppo +
                      QStringLiteral(" AND (COALESCE(C.C_CAT,'')=%1))").arg(Categoria_classificazione(k)) + fine;
        // "Other": none of the set codes (a blank code matches no set
        // category) or no category at all, the rows its count holds; a
        // blank category would otherwise drop out as NULL.
        else
            termine = QStringLiteral("((") + gruppo + QStringLiteral(" AND ((COALESCE(C.C_CAT,'') NOT IN (") +
                      codici.join(u',') + QStringLiteral(")) OR (COALESCE(C.C_CAT,'')='')))") + fine;
        // Cells are joined with OR in a single WHERE over the result table, so a customer that
        // fits several cells is still listed once.
        dove += (dove.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" OR ")) + termine;
    }
    // No cell left: no customer.
    s.push_back(dove.isEmpty() ? QStringLiteral("WHERE (1=0) ") : dove);
    // The same orders as the plain list, so filtering changes which customers appear but not their
    // sequence.
    s.push_back(per_cap ? QStringLiteral("ORDER BY GR1,UPPER(C.C_CAP),UPPER(C.C_RAG),C.MMCC,C.SSSS,C.ANNOSEL ")
                        : QStringLiteral("ORDER BY GR1,UPPER(C.C_RAG),C.MMCC,C.SSSS,C.ANNOSEL "));
    return {QStringLiteral(" Selezione in corso ..."), std::move(s), std::move(valori), 0};
}

} // namespace vorn
