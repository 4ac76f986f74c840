/*
 * Builds the SQL behind the customer turnover lists as chains of phases. Nothing is run here: the
 * Catena_ functions return statements that must run in the order they were pushed, since later
 * phases read the temporary tables written by earlier ones. The usual path is customers into
 * #CLISEL, codes and costs into #ARTSEL, document lines into #FATXXX, sums per customer and level
 * into #FATDOC, customer values merged into #FATSEL, then the grouped result. Two lists can
 * instead sum the lines while reading them through FATTURATO_ANNI. Grouping goes by column
 * position, so select lists, ordinals and union branches must change together.
 */
#include "lib/statistiche/fatturati/liste_clienti_fatturato.h"

#include "lib/controlli/conversioni.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "lib/statistiche/piattaforma/quote_fatturato.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"

#include <QDir>
#include <QRegularExpression>

#include <functional>
#include <string>

namespace vorn {

namespace {

// Nine customer columns under C_ names, read from #CLISEL as C. There is no comma at the end, so a
// caller that goes on with more columns adds its own. The C_ names are repeated in
// elencoLivelliListe, and a column added here must be added there and in kQuindiciListe.
const QString kColonneCListe =
    QStringLiteral("C.RAG_SOC AS C_RAG, C.INDIRIZZO AS C_IND, C.CAP AS C_CAP, C.LOCALITA AS C_LOC, "
                   "C.PROVINCIA AS C_PRO, C.TELEFONO AS C_TEL, C.TELUFF AS C_UFF, C.TELEFAX AS C_FAX, "
                   "C.CELLULARE AS C_CEL ");
// Ordinals for GROUP BY and ORDER BY when the customer data is complete: MMCC and SSSS, the nine
// columns above and the four level values, 2 + 9 + 4 = 15.
const QString kQuindiciListe = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15 ");
// Charges and other codes: code type 1 or a special line code.
const QString kSpeseListe = QStringLiteral("('.1','.4','.5','.6','.7','.8','.9')");

// Tells whether one of the four levels asks for the customer's full data. The chains also require
// a customer selection before acting on it, because the extra columns exist only in #CLISEL.
bool datiCompletiListe(const std::array<Livello, 4> &l)
{
    for (Livello x : l)
        if (x == Livello::Cliente_dati_completi)
            return true;
    return false;
}

// True when a level reads the document's SIGLA or agent. Those two values sit on the invoice
// header, so a true result makes the invoice branch join FATTURE and makes a header in another
// folder count as a missing source.
bool livelloDocumentoListe(const std::array<Livello, 4> &l)
{
    for (Livello x : l)
        if (x == Livello::Sigla_documento || x == Livello::Agente_documento)
            return true;
    return false;
}

// A request is held to one customer only when both halves of the account are positive: mmcc 12
// with ssss 0 restricts nothing.
bool unClienteListe(const Richiesta_liste_clienti &r)
{
    return r.mmcc > 0 && r.ssss > 0;
}

// One branch of a union; the INTO after the first one's select list.
void ramoListe(std::vector<QString> &s, const QStringList &select, const QString &into)
{
    // An empty vector is what marks the first branch, so nothing else may be pushed into s before
    // it. A later branch gets UNION ALL in front and no INTO, since the target of a union is named
    // once, in its first select.
    const bool primo = s.empty();
    if (!primo)
        s.push_back(QStringLiteral("UNION ALL "));
    for (const QString &l : select)
        s.push_back(l);
    if (primo)
        s.push_back(QStringLiteral("INTO ") + into + QLatin1Char(' '));
}

// Tutti reads every source; any other choice reads just the source equal to it.
bool leggeListe(Documenti_fatturato scelta, Documenti_fatturato fonte)
{
    return scelta == Documenti_fatturato::Tutti || scelta == fonte;
}

// Adds the account conditions under the given alias, or nothing when the request names no single
// customer. The condition set may therefore still be empty afterwards, which eListe allows for.
void clienteListe(const Richiesta_liste_clienti &r, Condizioni_sql &c, const QString &alias)
{
    if (unClienteListe(r)) {
        c.Uguale_intero(alias + QStringLiteral(".MMCC"), r.mmcc);
        c.Uguale_intero(alias + QStringLiteral(".SSSS"), r.ssss);
    }
}

// The text starts with AND, so it can only follow a WHERE already written in the statement. An
// empty set gives an empty string and leaves no AND without a condition behind it.
QString eListe(const Condizioni_sql &c)
{
    return c.Vuote() ? QString() : QStringLiteral(" AND ") + c.Testo() + QLatin1Char(' ');
}

// The selected customers with their customer-side level values.
Fase_fatturati faseClientiListe(const Richiesta_liste_clienti &r)
{
    Parametri_sql par;
    Condizioni_sql c(par);
    // This fixed condition keeps the WHERE from being empty whatever the filters add, and leaves
    // out accounts with a zero half.
    c.Fissa(QStringLiteral("(C.MMCC>0 AND C.SSSS>0)"));
    clienteListe(r, c, QStringLiteral("C"));
    r.filtri.Condizioni(c, QStringLiteral("C"));
    std::vector<QString> s{QStringLiteral("SELECT DISTINCT C.MMCC,C.SSSS,C.RAG_SOC, "),
                           QStringLiteral("C.INDIRIZZO,C.LOCALITA, "),
                           QStringLiteral("C.TELEFONO,C.TELUFF,C.TELEFAX,C.CELLULARE, "),
                           QStringLiteral("C.CAP,C.PROVINCIA,C.COD_AGE,C.CODISO,C.COD_REG,C.STATUS,C.COD_ZON,"
                                          "C.GRUPPO,C.CATEGORIA ")};
    // GR1 to GR4 are the values each level has on the customer's side. faseFusioneListe compares
    // them by these names with the GR columns computed from the lines, so the numbering must be
    // the same in both.
    for (int i = 0; i < 4; ++i)
        s.push_back(QStringLiteral(",") + Espressione_cliente(r.livelli[size_t(i)]) +
                    QStringLiteral(" AS GR%1 ").arg(i + 1));
    s.push_back(QStringLiteral("INTO #CLISEL "));
    // The joins are derived from the same levels as the expressions above, so that an expression
    // reading a joined table finds it in the FROM.
    const std::vector<Livello> livelli(r.livelli.begin(), r.livelli.end());
    s.push_back(QStringLiteral("FROM CLIENTI C ") +
                Testo_join(Join_livelli(livelli), [](const QString &t) { return t; }));
    s.push_back(c.Where() + QLatin1Char(' '));
    s.push_back(QStringLiteral("ORDER BY 1,2 "));
    return {QStringLiteral(" Selezione Clienti in corso ..."), std::move(s), par.Valori(), 1};
}

// The codes with their unit cost: articles, miscellaneous codes and
// vehicle frames, reduced once before the lines meet them.
void fasiArticoliListe(const Richiesta_liste_clienti &r, std::vector<Fase_fatturati> &fasi, int fasi_lista = 5)
{
    // Without costs the miscellaneous codes are the whole of #ARTSEL, since the later statements
    // then read just A.TIPOCODICE from it. With costs, three tables are built first and then
    // united.
    const bool costo = r.costo != Scelta_costo::Nessuno;
    if (costo) {
        // TIPO, ARTICOLO, TELAIO, TIPOCODICE and COSTO must come in this order here and in the two
        // statements below, because the union takes them with SELECT * and matches columns by
        // position.
        std::vector<QString> s{QStringLiteral("SELECT DISTINCT 'A' AS TIPO,A.CODICE AS ARTICOLO,'' AS TELAIO,"
                                              "0 AS TIPOCODICE, ")};
        // These lines have to supply the fifth column, the one the turnover phases read as
        // A.COSTO.
        for (const QString &l : Costo_articolo_sql(r.costo, r.prezzi_ivati))
            s.push_back(l);
        s.push_back(QStringLiteral("INTO #ART_A "));
        s.push_back(QStringLiteral("FROM ARTICOLI A "));
        for (const QString &l : Join_costo_articolo_sql(r.prezzi_ivati))
            s.push_back(l);
        s.push_back(QStringLiteral("WHERE (A.CODICE IS NOT NULL) "));
        s.push_back(QStringLiteral("ORDER BY 1,2,3 "));
        fasi.push_back({QStringLiteral(" Selezione Articoli in corso ..."), std::move(s), {}, 2});
    }
    // Miscellaneous codes carry cost 0. That does not make them goods without cost, because the
    // cost sums further on test for line kinds A and M before they look at A.COSTO. The target
    // table depends on whether a union follows.
    fasi.push_back(
        {QStringLiteral(" Selezione Articoli Vari in corso ..."),
         {QStringLiteral("SELECT DISTINCT 'V' AS TIPO,A.CODICE AS ARTICOLO,'' AS TELAIO,A.TIPOCODICE, "),
          QStringLiteral("0 AS COSTO "), costo ? QStringLiteral("INTO #ART_V ") : QStringLiteral("INTO #ARTSEL "),
          QStringLiteral("FROM ARTVAR A "), QStringLiteral("WHERE (A.CODICE IS NOT NULL) "),
          QStringLiteral("ORDER BY 1,2,3 ")},
         {},
         2});
    // #ARTSEL has been written directly by the phase just pushed, so there is nothing to unite.
    if (!costo)
        return;
    std::vector<QString> m{
        QStringLiteral("SELECT DISTINCT 'M' AS TIPO,A.CODICE AS ARTICOLO,A.TELAIO,0 AS TIPOCODICE, ")};
    for (const QString &l : Costo_mezzo_sql())
        m.push_back(l);
    m.push_back(QStringLiteral("INTO #ART_M "));
    m.push_back(QStringLiteral("FROM MEZZITEL A "));
    // Code and frame are both keys of the join with the lines, and a null key would match no line
    // under an equality.
    m.push_back(QStringLiteral("WHERE (A.CODICE IS NOT NULL) AND (A.TELAIO IS NOT NULL) "));
    m.push_back(QStringLiteral("ORDER BY 1,2,3 "));
    fasi.push_back({QStringLiteral(" Selezione Mezzi in corso ..."), std::move(m), {}, 2});
    // Unites the three kinds into the #ARTSEL that the line statements join. The parameter
    // fasi_lista affects nothing but the text shown: "1/5" by default, "1/11" for the list with
    // eleven phases.
    fasi.push_back({QStringLiteral(" Selezione Fase 1/%1 in corso ...").arg(fasi_lista),
                    {QStringLiteral("SELECT * "), QStringLiteral("INTO #ARTSEL "), QStringLiteral("FROM #ART_A "),
                     QStringLiteral("UNION ALL "), QStringLiteral("SELECT * "), QStringLiteral("FROM #ART_V "),
                     QStringLiteral("UNION ALL "), QStringLiteral("SELECT * "), QStringLiteral("FROM #ART_M "),
                     QStringLiteral("ORDER BY 1,2,3 ")},
                    {},
                    2});
}

// How the line union of a list reads its sources.
struct Linee_liste
{
    bool documento = false;    // SIGLA and CODAGE from the invoice header
    bool solo_merce = false;   // lines of units SM/OM/IM and warranty lines left out
    bool agente_tutte = true;  // the agent filter leaves retail and receipt lines in
    bool avviso_area = false;  // a missing table named by its area alone, not by its year
    bool causale_riga = false; // receipt lines under their own causal, not their header's
    // Builds the date clause of one branch for the column it is given and registers its values in
    // the statement's parameters. The text must start with AND or be empty, as it is appended
    // after the branch's other conditions.
    std::function<QString(const QString &data, Parametri_sql &)> date;
};

// A source's table missing from an area: by its year, or (a list of the
// current area) by the area alone.
QString avvisoListe(const Linee_liste &o, Documenti_fatturato fonte, const Anno_area &a)
{
    // The year form passes "X" in place of the folder for the current area, and the real folder
    // name for the others.
    if (!o.avviso_area)
        return Avviso_tabella_mancante(fonte, a.anno, a.corrente ? QStringLiteral("X") : a.cartella, true);
    // Whatever is neither retail nor receipts falls to the invoice wording, here and in the
    // sentence chosen below.
    const QString nome = fonte == Documenti_fatturato::Vendite_dettaglio ? QStringLiteral("Movimenti")
                         : fonte == Documenti_fatturato::Ricevute        ? QStringLiteral("Ricevute")
                                                                         : QStringLiteral("Fatture");
    const QString dati = fonte == Documenti_fatturato::Vendite_dettaglio ? QStringLiteral("delle Vendite al Dettaglio")
                         : fonte == Documenti_fatturato::Ricevute        ? QStringLiteral("delle Ricevute Fiscali")
                                                                         : QStringLiteral("delle Fatture");
    return QStringLiteral("ATTENZIONE !\n\nIl file ") + nome + QStringLiteral(" è inesistente in area \" ") +
           a.cartella + QStringLiteral(" \"\n\nI dati ") + dati + QStringLiteral(" non verranno considerati.");
}

// The turnover lines of one year's area into the statement.
void lineeAnnoListe(const Richiesta_liste_clienti &r, const Anno_area &a, const Linee_liste &o, std::vector<QString> &s,
                    Parametri_sql &par, QStringList &avvisi)
{
    // An empty text for a table is treated throughout as the table missing from the area. The
    // causals are needed by all three sources, so without them each source asked for ends in a
    // notice and not in a branch.
    const QString causali = a.Sql(QStringLiteral("CAUSAMAG"));
    // Zeroes the quantity of these lines but leaves their amounts. A line of 100 with unit SM
    // still adds 100 to the turnover, while the cost sums skip it because they require F.QTA<>0.
    // The solo_merce rule further down is stronger and drops the line.
    const QString qta_merce =
        QStringLiteral("IIF((UPPER(D.UM) IN ('SM','OM','IM')) OR (UPPER(D.GARANZIA)='S'),0,%1) AS QTA ");
    // The signed quantity is passed in, so the reversal of the sign and the goods rule combine in
    // one expression named QTA in either case.
    auto quantita = [&](const QString &segnata) {
        return r.quantita_merce ? qta_merce.arg(segnata) : segnata + QStringLiteral(" AS QTA ");
    };
    // COALESCE keeps the lines whose unit or warranty mark is null. A bare comparison with null
    // would be neither true nor false and the WHERE would drop them.
    const QString merce = o.solo_merce ? QStringLiteral("AND (NOT COALESCE(UPPER(D.UM),'') IN ('SM','OM','IM')) "
                                                        "AND (COALESCE(UPPER(D.GARANZIA),'')<>'S') ")
                                       : QString();
    // Branches of a union match by position, so the sources that read no SIGLA or agent still have
    // to fill the two columns.
    const QString vuoti = QStringLiteral("'' AS SIGLA,0 AS CODAGE, ");
    const int agente = r.filtri.agente;

    if (leggeListe(r.documenti, Documenti_fatturato::Fatture)) {
        const QString fatmov = a.Sql(QStringLiteral("FATMOV"));
        // The header is joined for an agent filter even when no level shows the agent, because the
        // condition further down reads F.CODAGE.
        const bool testata = o.documento || agente > 0;
        // The join below takes FATTURE from the folder of FATMOV. When the area resolves the two
        // tables to different folders, the header beside the lines cannot be used and the source
        // is reported, provided the header is needed at all.
        const bool con_testata =
            a.Cartella_tabella(QStringLiteral("FATTURE")) == a.Cartella_tabella(QStringLiteral("FATMOV"));
        if (fatmov.isEmpty() || causali.isEmpty() || (testata && !con_testata)) {
            avvisi << avvisoListe(o, Documenti_fatturato::Fatture, a);
        } else {
            // Causals of type N or Z reverse the sign of both amounts and of the quantity: an
            // invoice line of 100 and one of 30 under such a causal leave 70.
            const QString neg = QStringLiteral("(S.TIPO='N') OR (S.TIPO='Z')");
            // The column order is the one tipiLineeListe describes and the other two branches
            // repeat: date, account, kind, code, frame, SIGLA, CODAGE, TNET, TLOR, QTA.
            ramoListe(s,
                      {QStringLiteral("SELECT D.DATA,D.MMCC,D.SSSS,D.TIPO,D.ARTICOLO,D.TELAIO, "),
                       testata ? QStringLiteral("UPPER(F.SIGLA) AS SIGLA,F.CODAGE AS CODAGE, ") : vuoti,
                       QStringLiteral("IIF(%1,-D.IMPXFAT,D.IMPXFAT) AS TNET, ").arg(neg),
                       QStringLiteral("IIF(%1,-D.IMPORTO,D.IMPORTO) AS TLOR, ").arg(neg),
                       quantita(QStringLiteral("IIF(%1,-D.QTA,D.QTA)").arg(neg))},
                      QStringLiteral("#FATXXX"));
            s.push_back(QStringLiteral("FROM ") + fatmov + QStringLiteral(" D "));
            // Number, date and causal together identify the header. Being an outer join, it keeps
            // lines without a header, with null SIGLA and CODAGE; an agent filter then drops them.
            if (testata)
                s.push_back(
                    QStringLiteral("LEFT OUTER JOIN ") +
                    Percorso_tabella_sql(a.Cartella_tabella(QStringLiteral("FATMOV")), QStringLiteral("FATTURE")) +
                    QStringLiteral(" F ON ((D.NUMERO=F.NUMERO) AND (D.DATA=F.DATA) AND (D.CODCAUSA=F.CODCAUSA)) "));
            // Written as an outer join, but the WHERE that follows asks for an 'S' in one of the
            // causal's two columns, so a line whose causal is not found drops out.
            s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (D.CODCAUSA=S.CODICE) "));
            // Opens the WHERE of the branch. The pieces pushed after it start with AND and rely on
            // this line coming first.
            s.push_back(QStringLiteral(" WHERE ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) ") + merce);
            s.push_back(QStringLiteral(" AND (D.ARTICOLO<>'.3') "));
            // A fresh condition set for the branch, but on the parameters shared by the whole
            // union, so the values of all branches and years gather in one list for the phase.
            Condizioni_sql c(par);
            clienteListe(r, c, QStringLiteral("D"));
            // Can name F only because testata is true whenever agente is positive.
            if (agente > 0)
                c.Uguale_intero(QStringLiteral("F.CODAGE"), agente);
            s.push_back(eListe(c));
            s.push_back(o.date(QStringLiteral("D.DATA"), par));
        }
    }
    // Under an agent filter the retail and receipt lines (agent 0) drop
    // out: the agent's own turnover, their costs not lost to a filter in a
    // join; their missing tables are told all the same.
    const bool altre = agente <= 0 || o.agente_tutte;
    if (leggeListe(r.documenti, Documenti_fatturato::Vendite_dettaglio)) {
        const QString movdet = a.Sql(QStringLiteral("MOVDET"));
        if (movdet.isEmpty() || causali.isEmpty()) {
            avvisi << avvisoListe(o, Documenti_fatturato::Vendite_dettaglio, a);
        } else if (altre) {
            // Retail lines take their date from DATA_REG and are renamed to DATA, so that later
            // phases read one column for all sources. Movements of type J enter with the sign
            // reversed.
            ramoListe(s,
                      {QStringLiteral("SELECT D.DATA_REG AS DATA,D.MMCC,D.SSSS,D.TIPO,D.ARTICOLO,D.TELAIO, "), vuoti,
                       QStringLiteral("IIF(D.TIPOMOV='J',-D.IMPORTONET,D.IMPORTONET) AS TNET, "),
                       QStringLiteral("IIF(D.TIPOMOV='J',-D.IMPORTO,D.IMPORTO) AS TLOR, "),
                       quantita(QStringLiteral("IIF(D.TIPOMOV='J',-D.QTA,D.QTA)"))},
                      QStringLiteral("#FATXXX"));
            s.push_back(QStringLiteral("FROM ") + movdet + QStringLiteral(" D "));
            s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (D.CAUSALE=S.CODICE) "));
            // A V movement counts only under a causal whose GIACENZA is '-', a J movement only
            // under one with '+'. With the sign set above, a V of 80 and a J of 30 come to 50.
            s.push_back(QStringLiteral(" WHERE (((D.TIPOMOV='V') AND (S.GIACENZA='-')) OR ((D.TIPOMOV='J') AND "
                                       "(S.GIACENZA='+'))) ") +
                        merce);
            s.push_back(QStringLiteral(" AND (D.ARTICOLO<>'.3') "));
            Condizioni_sql c(par);
            clienteListe(r, c, QStringLiteral("D"));
            s.push_back(eListe(c));
            s.push_back(o.date(QStringLiteral("D.DATA_REG"), par));
        }
    }
    if (leggeListe(r.documenti, Documenti_fatturato::Ricevute)) {
        const QString ricmov = a.Sql(QStringLiteral("RICMOV"));
        // Receipts need their header in every case, since the WHERE reads its STATO. That is why
        // this test has no exception like the one invoices have when no header is wanted.
        const bool con_testata =
            a.Cartella_tabella(QStringLiteral("RICEVUTE")) == a.Cartella_tabella(QStringLiteral("RICMOV"));
        if (ricmov.isEmpty() || causali.isEmpty() || !con_testata) {
            avvisi << avvisoListe(o, Documenti_fatturato::Ricevute, a);
        } else if (altre) {
            // The source supplies a constant in place of a frame, and its amounts and quantity are
            // taken as they stand, without a sign rule.
            ramoListe(s,
                      {QStringLiteral("SELECT D.DATA,D.MMCC,D.SSSS,D.TIPO,D.ARTICOLO,'' AS TELAIO, "), vuoti,
                       QStringLiteral("D.IMPXFAT AS TNET, "), QStringLiteral("D.IMPORTO AS TLOR, "),
                       quantita(QStringLiteral("D.QTA"))},
                      QStringLiteral("#FATXXX"));
            s.push_back(QStringLiteral("FROM ") + ricmov + QStringLiteral(" D "));
            s.push_back(QStringLiteral("LEFT OUTER JOIN ") + a.Sql(QStringLiteral("RICEVUTE")) +
                        QStringLiteral(" F ON ((D.NUMERO=F.NUMERO) AND (D.DATA=F.DATA) AND (D.CODCAUSA=F.CODCAUSA)) "));
            // The two joins differ for lines without a header. F.CODCAUSA is then null and finds
            // no causal, so the line drops out at the FATTURATO test; through D.CODCAUSA the
            // causal is found and the line stays. Where the header exists the result is the same,
            // as the header join already requires equal causals.
            s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali +
                        (o.causale_riga ? QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) ")
                                        : QStringLiteral(" S ON (F.CODCAUSA=S.CODICE) ")));
            // A null STATO is accepted as well as 0, and it is also what a line without a header
            // shows after the outer join.
            s.push_back(QStringLiteral(" WHERE ((F.STATO=0) OR (F.STATO IS NULL)) ") + merce);
            s.push_back(QStringLiteral(" AND ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) "));
            s.push_back(QStringLiteral(" AND (D.ARTICOLO<>'.3') "));
            Condizioni_sql c(par);
            clienteListe(r, c, QStringLiteral("D"));
            s.push_back(eListe(c));
            s.push_back(o.date(QStringLiteral("D.DATA"), par));
        }
    }
}

// The columns of #FATXXX, typed beforehand: the rows go straight to the table.
std::vector<SqlColumnHint> tipiLineeListe()
{
    // Eleven columns in the order of the branches in lineeAnnoListe. A column added to the
    // branches must be added here too, or the table made when there is no source would differ from
    // the one read from the lines.
    std::vector<SqlColumnHint> t{{"DATA", 'D', 8, 0},  {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},
                                 {"TIPO", 'C', 1, 0},  {"ARTICOLO", 'C', 20, 0}, {"TELAIO", 'C', 20, 0},
                                 {"SIGLA", 'C', 3, 0}, {"CODAGE", 'N', 4, 0}};
    for (const char *n : {"TNET", "TLOR", "QTA"})
        t.push_back({n, 'N', 20, 4});
    return t;
}

// The line union of the areas read into #FATXXX; the missing tables said
// once in avvisi. No block left: #FATXXX of no row.
Fase_fatturati faseLineeListe(const Richiesta_liste_clienti &r, const Anni_precedenti &anni, const Linee_liste &o,
                              const QString &stato, QString &avvisi, bool *senza_fonti = nullptr)
{
    Parametri_sql par;
    std::vector<QString> s;
    QStringList mancanti;
    // Statement, parameters and missing-table texts all gather over the areas, so the years become
    // further branches of one union.
    for (const Anno_area &a : anni.Anni())
        lineeAnnoListe(r, a, o, s, par, mancanti);
    // Replaces whatever avvisi held before. The texts are separated by a blank line, and the
    // result is empty when no table is missing.
    avvisi = mancanti.join(QStringLiteral("\n\n"));
    // The flag reports that no branch was written, which an empty text in avvisi would not show:
    // under an agent filter a source can be left out without any notice.
    if (senza_fonti)
        *senza_fonti = s.empty();
    // The lines go unordered: every later phase groups them (a sort of the
    // whole union by date would be the dearest step).
    if (s.empty())
        return {stato, Righe_senza_fonti(tipiLineeListe(), QStringLiteral("#FATXXX")), {}, 3, tipiLineeListe()};
    // The computed columns typed beforehand (the others as read).
    std::vector<SqlColumnHint> tipi{{"SIGLA", 'C', 3, 0}, {"CODAGE", 'N', 4, 0}};
    // The names must be those given with AS in the branches, since the hints are tied to columns
    // by name.
    for (const char *n : {"TNET", "TLOR", "QTA"})
        tipi.push_back({n, 'N', 20, 4});
    return {stato, std::move(s), par.Valori(), 3, std::move(tipi)};
}

// Whether the lines of a list go summed while read (FATTURATO_ANNI) per
// customer, code kind, code, frame and document fields: no level reads a
// line's own date, description or consignee, nor the goods-only rule, the
// period bounded (within one year for the comparison's two).
bool sommeListe(const Richiesta_liste_clienti &r, const Linee_liste &o, bool un_anno)
{
    // The summed rows keep sums for the end year and the year before, not the single dates. With
    // un_anno a period from November 2023 to February 2024 is refused here, and the caller falls
    // back to reading the lines into #FATXXX.
    if (!r.somme_in_lettura || o.solo_merce || !r.inizio.isValid() || !r.fine.isValid() ||
        (un_anno && r.inizio.year() != r.fine.year()))
        return false;
    Alias_livelli a;
    // An alias made up for this test, so that a search of the generated text finds the columns
    // taken from the line itself. The text is only searched, not run.
    a.riga = QStringLiteral("RIGA_");
    const std::vector<Livello> livelli(r.livelli.begin(), r.livelli.end());
    QString t = Testo_join(Join_livelli_riga(livelli, a), [](const QString &x) { return x; });
    for (Livello l : r.livelli)
        t += Espressione_riga(l, a);
    // Summed rows no longer hold these values line by line. The search matches parts of names, so
    // RIGA_.DATA also catches a longer name that begins with it; the effect of such a match is
    // merely to use the line union.
    for (const char *c : {"RIGA_.DATA", "RIGA_.DESC", "RIGA_.[DESC]", "RIGA_.DESTINATAR", "RIGA_.TNET", "RIGA_.TLOR",
                          "RIGA_.QTA", "RIGA_.TELAIO"})
        if (t.contains(QLatin1String(c), Qt::CaseInsensitive))
            return false;
    return true;
}

// The grouping of the summed lines by customer and line-side level values:
// when every level's line value depends on the customer code alone, on the
// summed rows' leading columns, which come in that order (no sort).
QString gruppiSommeListe(const Richiesta_liste_clienti &r)
{
    Alias_livelli a;
    a.riga = QStringLiteral("RIGA_");
    const std::vector<Livello> livelli(r.livelli.begin(), r.livelli.end());
    // A level that needs a join may take its value from another table, so the grouping has to
    // include the level values: MMCC, SSSS and GR1 to GR4 are the first six columns.
    if (!Join_livelli_riga(livelli, a).empty())
        return QStringLiteral("GROUP BY 1,2,3,4,5,6 ");
    // Finds a qualified column, such as "T.CODE" or "T.[CODE]", with blanks allowed around the
    // dot. Built once and kept, as the function runs again for each list.
    static const QRegularExpression colonna(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*\\s*\\.\\s*[A-Za-z_\\[]"));
    for (Livello l : r.livelli) {
        QString e = Espressione_riga(l, a);
        // With the two account columns taken out, any qualified column still in the text means
        // that the level depends on something else in the line. A reference spelled in other
        // letter case is not removed, which leads to the longer grouping and the same groups.
        e.remove(QStringLiteral("RIGA_.MMCC")).remove(QStringLiteral("RIGA_.SSSS"));
        if (e.contains(colonna))
            return QStringLiteral("GROUP BY 1,2,3,4,5,6 ");
    }
    // The level values follow from the account here, so grouping by the account alone forms the
    // same groups as the six columns would.
    return QStringLiteral("GROUP BY F.MMCC,F.SSSS ");
}

// The file of a table of a year's area.
QString fileListe(const Anno_area &a, const QString &tabella)
{
    // For table FATMOV this gives the area's folder for that table followed by FATMOV.DBF. The
    // summing source is given files, where the SQL statements use the text from Sql.
    return QDir(a.Cartella_tabella(tabella)).filePath(tabella + QStringLiteral(".DBF"));
}

// The lines of the areas summed while read, as the FROM of the statement
// that sums them further (F, its values in par): one row per customer,
// code kind, code, frame, SIGLA and CODAGE with the sums of each year of
// the windows (IMPFAT1, TLORFAT1, QTAFAT1, NRIGHE1 the year of the end, 2
// the one before; with un_periodo every line in 1) and the latest date
// DATAULT. The same sources, rules and missing-table texts as the line
// union (no source left: a plan of no branch, no row).
QString sorgenteSommeListe(const Richiesta_liste_clienti &r, const Anni_precedenti &anni, const Linee_liste &o,
                           const std::vector<std::pair<QDate, QDate>> &finestre, bool un_periodo, Parametri_sql &par,
                           QString &avvisi, bool *senza_fonti = nullptr)
{
    Registra_somme_fonti();
    Piano_somme_fonti p;
    p.righe = true;
    // The year of the end of the period becomes column set 1 and the year before it set 2;
    // sommaAnnoListe and the callers count on this numbering.
    p.anno_somme = r.fine.year();
    p.periodo_unico = un_periodo;
    p.tutti_codici = true;
    p.causale_fatturato = true;
    // The kept keys have to cover what the next phase reads from F: the account, the kind and code
    // for the join with #ARTSEL, and SIGLA and CODAGE for the document levels. A key left out here
    // would merge rows that later need to be told apart.
    p.chiavi = Anni_somme_mmcc | Anni_somme_ssss | Anni_somme_articolo | Anni_somme_tipo | Anni_somme_sigla |
               Anni_somme_codage;
    p.quantita_merce = r.quantita_merce;
    const int agente = r.filtri.agente;
    // The same rule as testata in lineeAnnoListe. The two ways of reading must agree on it,
    // otherwise a list would change with the way its lines are read.
    p.testata = o.documento || agente > 0;
    p.agente = agente;
    // Both halves are set together or not at all, matching what clienteListe does for the SQL
    // branches.
    if (unClienteListe(r)) {
        p.mmcc = r.mmcc;
        p.ssss = r.ssss;
    }
    // Dates become whole numbers in year, month, day order, so 5 March 2024 is 20240305, and
    // comparing the numbers compares the dates.
    for (const auto &[da, a] : finestre)
        p.finestre.emplace_back(da.toString(QStringLiteral("yyyyMMdd")).toInt(),
                                a.toString(QStringLiteral("yyyyMMdd")).toInt());
    QStringList mancanti;
    const bool altre = agente <= 0 || o.agente_tutte;
    for (const Anno_area &a : anni.Anni()) {
        // Tested once per area because each source below needs the causals; the file path is built
        // even when the table is absent, but is then not used.
        const bool causali = !a.Sql(QStringLiteral("CAUSAMAG")).isEmpty();
        const QString file_causali = fileListe(a, QStringLiteral("CAUSAMAG"));
        if (leggeListe(r.documenti, Documenti_fatturato::Fatture)) {
            const bool con_testata =
                a.Cartella_tabella(QStringLiteral("FATTURE")) == a.Cartella_tabella(QStringLiteral("FATMOV"));
            // The conditions here and for the two sources below repeat those of lineeAnnoListe. A
            // change in when a source is reported or read has to be made in both functions.
            if (a.Sql(QStringLiteral("FATMOV")).isEmpty() || !causali || (p.testata && !con_testata))
                mancanti << avvisoListe(o, Documenti_fatturato::Fatture, a);
            else
                p.rami.push_back(
                    {Fonte_somme::Fatture, fileListe(a, QStringLiteral("FATMOV")),
                     p.testata
                         ? QDir(a.Cartella_tabella(QStringLiteral("FATMOV"))).filePath(QStringLiteral("FATTURE.DBF"))
                         : QString(),
                     file_causali});
        }
        if (leggeListe(r.documenti, Documenti_fatturato::Vendite_dettaglio)) {
            // The missing table is tested before the agent rule, so the notice appears even for a
            // source that the agent filter would leave out anyway.
            if (a.Sql(QStringLiteral("MOVDET")).isEmpty() || !causali)
                mancanti << avvisoListe(o, Documenti_fatturato::Vendite_dettaglio, a);
            else if (altre)
                p.rami.push_back(
                    {Fonte_somme::Vendite_dettaglio, fileListe(a, QStringLiteral("MOVDET")), QString(), file_causali});
        }
        if (leggeListe(r.documenti, Documenti_fatturato::Ricevute)) {
            // As in the union, receipts without their header in the same folder are reported,
            // whether or not a level or filter needs the header.
            const bool con_testata =
                a.Cartella_tabella(QStringLiteral("RICEVUTE")) == a.Cartella_tabella(QStringLiteral("RICMOV"));
            if (a.Sql(QStringLiteral("RICMOV")).isEmpty() || !causali || !con_testata)
                mancanti << avvisoListe(o, Documenti_fatturato::Ricevute, a);
            else if (altre)
                p.rami.push_back({Fonte_somme::Ricevute, fileListe(a, QStringLiteral("RICMOV")),
                                  fileListe(a, QStringLiteral("RICEVUTE")), file_causali});
        }
    }
    avvisi = mancanti.join(QStringLiteral("\n\n"));
    // Tells the caller that the plan has no branch. The returned text is not blank even then, so
    // it cannot be used to detect this.
    if (senza_fonti)
        *senza_fonti = p.rami.empty();
    // No source left: the plan of no branch sums no line.
    const QString piano = par.Testo(p.Testo()), minimo = par.Intero(0), massimo = par.Intero(0);
    // The plan goes in as a parameter, not as part of the text. The statement that contains this
    // FROM must therefore carry the values of the same par, which is why the callers keep one
    // Parametri_sql from here to phase 3.
    return QStringLiteral("FROM FATTURATO_ANNI(%1,%2,%3) F ").arg(piano, minimo, massimo);
}

// The level list of the last phases: a "Cliente dati completi" level
// followed by the customer's columns.
QString elencoLivelliListe(const std::array<Livello, 4> &l, const QString &alias = {})
{
    // The account and the nine names defined by kColonneCListe, in the same order.
    static const char *const dettaglio[] = {"MMCC",  "SSSS",  "C_RAG", "C_IND", "C_CAP", "C_LOC",
                                            "C_PRO", "C_TEL", "C_UFF", "C_FAX", "C_CEL"};
    QString t;
    // The detail follows directly after its own level. With full data at level 1 the list reads
    // GR1, MMCC, SSSS, C_RAG to C_CEL, GR2, GR3, GR4: 4 + 11 = 15 columns, the number
    // kQuindiciListe expects. The text ends with a comma, so another column must follow it.
    for (int i = 0; i < 4; ++i) {
        t += alias + QStringLiteral("GR%1, ").arg(i + 1);
        if (l[size_t(i)] == Livello::Cliente_dati_completi)
            for (const char *d : dettaglio)
                t += alias + QLatin1String(d) + QStringLiteral(", ");
    }
    return t;
}

// The ordinals point at the leading columns of the select, so the key columns must stay in front
// of the sums: the four levels alone, or fifteen columns when the customer data is shown.
QString gruppiListe(bool completi)
{
    return completi ? kQuindiciListe : QStringLiteral("1,2,3,4 ");
}

// The customer filter clauses (without the customer code) on the joined
// selection, as one WHERE or AND line ("" when none).
QString filtriListe(const Richiesta_liste_clienti &r, Parametri_sql &par, bool where)
{
    // The conditions name columns of C, so the result may only go into a statement that joins
    // #CLISEL under that alias. The where flag must be true when the statement has no WHERE of its
    // own yet.
    Condizioni_sql c(par);
    r.filtri.Condizioni(c, QStringLiteral("C"));
    if (c.Vuote())
        return {};
    return (where ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + c.Testo() + QLatin1Char(' ');
}

// The merge of the customer-side values: "IIF((F.MMCC=C.MMCC) ...)" or "F.GRn AS GRn".
QString fusioneListe(const Richiesta_liste_clienti &r, int i, bool selezione)
{
    // For a customer-side level the lines hold just a placeholder, and the real value comes from
    // C. Without a selection there is no C to read, and the line's value is passed on as it is.
    // The index i counts from 0, the GR columns from 1.
    const Livello l = r.livelli[size_t(i)];
    if (selezione && Tipo_di(l).famiglia == Famiglia_livello::Cliente)
        return Fusione_livello(l, i + 1);
    return QStringLiteral("F.GR%1 AS GR%1 ").arg(i + 1);
}

// The sums of the merge, the test of the lines' turnover, the zero sums of
// a selected customer without turnover (senza: the test on his lines F),
// the closing order ("" none).
struct Fusione_liste
{
    // The pieces must fit the statement they are put into: somme and somme_zero start with a comma
    // because they follow the last GR column, fatturato carries its own WHERE because the filters
    // are added with AND, and senza is placed inside a bracket with OR.
    QString somme, fatturato, somme_zero, senza, ordine{};
};

// The merge of the lines (#FATDOC) with the selected customers into
// #FATSEL: the customer-side level values in place of the placeholders, the
// customer filters, with "Tutti" a zero row for every selected customer
// without turnover or whose groups differ from those of his lines.
Fase_fatturati faseFusioneListe(const Richiesta_liste_clienti &r, bool selezione, bool completi, const Fusione_liste &f,
                                const QString &stato, int fase)
{
    Parametri_sql par;
    std::vector<QString> s;
    // With complete data the keys are fifteen columns, otherwise the four levels alone;
    // gruppiListe below makes the same choice from the same flag.
    s.push_back(completi
                    ? QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS, ") + kColonneCListe + QStringLiteral(", ")
                    : QStringLiteral("SELECT "));
    QStringList gr;
    for (int i = 0; i < 4; ++i)
        gr << fusioneListe(r, i, selezione);
    s.push_back(gr.join(u','));
    s.push_back(f.somme);
    s.push_back(QStringLiteral("INTO #FATSEL "));
    s.push_back(QStringLiteral("FROM #FATDOC F "));
    // An outer join, so lines whose account is not in #CLISEL are not lost here; whether they
    // remain depends on the filters added below.
    if (selezione)
        s.push_back(QStringLiteral("LEFT OUTER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) "));
    // The filters are appended with AND, so a turnover test made of several parts joined by OR
    // needs an outer bracket of its own, as the comparison list gives it.
    s.push_back(f.fatturato);
    if (selezione)
        s.push_back(filtriListe(r, par, false));
    s.push_back(QStringLiteral("GROUP BY ") + gruppiListe(completi));
    // #CLISEL exists whenever this branch is written, since r.tutti alone is enough to make
    // Selezione_clienti_liste true.
    if (r.tutti) {
        s.push_back(QStringLiteral("UNION ALL "));
        // Same columns in the same order as the first select, this time from C, because F may have
        // no row for the customer.
        s.push_back(completi ? QStringLiteral("SELECT C.MMCC,C.SSSS AS SSSS, ") + kColonneCListe + QStringLiteral(", ")
                             : QStringLiteral("SELECT "));
        s.push_back(QStringLiteral("C.GR1,C.GR2,C.GR3,C.GR4 "));
        s.push_back(f.somme_zero);
        s.push_back(QStringLiteral("FROM #CLISEL C "));
        s.push_back(QStringLiteral("LEFT OUTER JOIN #FATDOC F ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) "));
        // A customer without lines has null F columns and is caught by the null tests in senza.
        // One whose lines fall in other groups gets a row under his own groups too; the zeros
        // change no total when the next phase sums them, they merely make the group appear.
        s.push_back(QStringLiteral("WHERE ( ") + f.senza +
                    QStringLiteral(" OR (C.GR1<>F.GR1) OR (C.GR2<>F.GR2) OR (C.GR3<>F.GR3) OR (C.GR4<>F.GR4)) "));
        // Holds the zero rows to the customers whose own agent is the one asked for.
        if (r.filtri.agente > 0)
            s.push_back(QStringLiteral(" AND (C.COD_AGE=%1) ").arg(par.Intero(r.filtri.agente)));
        s.push_back(QStringLiteral("GROUP BY ") + gruppiListe(completi));
    }
    // The order, when given, comes after the last select and so applies to the whole union.
    if (!f.ordine.isEmpty())
        s.push_back(f.ordine);
    return {stato, std::move(s), par.Valori(), fase};
}

// The turnover of a line of #FATXXX F met with #ARTSEL A: goods at their
// net value; with "su Merce + Spese/Altro" the charges at their amount.
QString valoreListe(const Richiesta_liste_clienti &r)
{
    // A miscellaneous code that is not found in #ARTSEL has a null TIPOCODICE and is counted as
    // goods, hence the IS NULL test. A V line with code '.4', TNET 10 and TLOR 12 is worth 0 here,
    // or 12 when merce_e_spese is set. Both uses of the code list must stay equal, or a line could
    // count twice or not at all.
    return QStringLiteral("IIF((F.TIPO='A') OR (F.TIPO='M') OR ((F.TIPO='V') AND ((A.TIPOCODICE<>1) OR "
                          "(A.TIPOCODICE IS NULL)) AND (NOT UPPER(F.ARTICOLO) IN %1)),F.TNET,")
               .arg(kSpeseListe) +
           (r.merce_e_spese ? QStringLiteral("IIF((F.TIPO='V') AND ((A.TIPOCODICE=1) OR (UPPER(F.ARTICOLO) IN %1)),"
                                             "F.TLOR,0))")
                                  .arg(kSpeseListe)
                            : QStringLiteral("0)"));
}

// A line expression over the summed rows: the line's TNET, TLOR, QTA and
// its count those of year k.
QString sommaAnnoListe(QString t, int k)
{
    // For k = 2, "A.COSTO*F.QTA" becomes "A.COSTO*F.QTAFAT2", so one formula serves single lines
    // and summed rows.
    const QString n = QString::number(k);
    // The word boundaries keep F.QTA from matching inside F.QTAFAT1, and the dot is escaped so
    // that it stands for itself. F.NRIGHE exists in the summed rows alone, where it gains the
    // year's number like the others.
    for (const auto &[riga, somma] : {std::pair{"F.TNET", "F.IMPFAT"}, std::pair{"F.TLOR", "F.TLORFAT"},
                                      std::pair{"F.QTA", "F.QTAFAT"}, std::pair{"F.NRIGHE", "F.NRIGHE"}})
        t.replace(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(QLatin1String(riga)) +
                                     QStringLiteral("\\b")),
                  QLatin1String(somma) + n);
    return t;
}

} // namespace

// Decides whether #CLISEL is built. When it is false, no later statement may refer to the alias C,
// and the chains use this same result to guard their joins.
bool Selezione_clienti_liste(const Richiesta_liste_clienti &r)
{
    for (Livello l : r.livelli)
        if (Tipo_di(l).famiglia == Famiglia_livello::Cliente)
            return true;
    return r.filtri.Attivi() || r.tutti;
}

// Gives callers elsewhere the same customer phase that the chains here start with.
Fase_fatturati Fase_clienti_liste(const Richiesta_liste_clienti &r)
{
    return faseClientiListe(r);
}

// Takes the levels as given. The chains pass a default array when the customer data is not
// complete; a caller of this function has to take care of that case itself.
QString Colonne_livelli_liste(const std::array<Livello, 4> &livelli)
{
    return elencoLivelliListe(livelli);
}

namespace {

// What every chain of the lists starts from: the customers selected, the
// data complete (so marked in out), the costs asked for, the levels. The
// customers' phase (when selected) and the articles' ones (numbered of
// fasi) are then in out.
struct Inizio_catena_liste
{
    // The chains unpack the members by position with structured bindings. The three flags have the
    // same type, so changing their order would swap their meaning without an error from the
    // compiler.
    bool selezione, completi, costo;
    std::vector<Livello> livelli;
};

Inizio_catena_liste inizioCatenaListe(const Richiesta_liste_clienti &r, Catena_liste_clienti &out, int fasi = 5)
{
    const bool selezione = Selezione_clienti_liste(r);
    // Full data needs both a level that asks for it and the selection that supplies the columns.
    // The flag is also handed out, so that whoever reads the result knows which columns to expect.
    const bool completi = datiCompletiListe(r.livelli) && selezione;
    out.dati_completi = completi;
    // The customers come first, then the codes, and both must be in place before the line phases
    // that join them.
    if (selezione)
        out.fasi.push_back(faseClientiListe(r));
    fasiArticoliListe(r, out.fasi, fasi);
    return {selezione, completi, r.costo != Scelta_costo::Nessuno, {r.livelli.begin(), r.livelli.end()}};
}

// The start of a statement over the lines with the customer values: the
// account, its data when complete, the four levels' values.
std::vector<QString> selectFusioneListe(const Richiesta_liste_clienti &r, bool completi, bool selezione)
{
    std::vector<QString> s;
    // The account leads the select even when the data is not complete. Statements built on this
    // start therefore group by six columns, or by fifteen, and not by the four of gruppiListe.
    s.push_back(completi ? QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS, ") + kColonneCListe
                         : QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS "));
    // The comma goes in front of each level, because the text before it ends without one; what the
    // caller adds next must begin with a comma too.
    for (int i = 0; i < 4; ++i)
        s.push_back(QStringLiteral(",") + fusioneListe(r, i, selezione));
    return s;
}

// The end of phase 3's statement into #FATDOC: read from sorgente (the
// lines summed while read) or, when blank, from #FATXXX, with the selected
// articles and the levels' joins.
void codaDocumentiListe(std::vector<QString> &s, const Richiesta_liste_clienti &r, const std::vector<Livello> &livelli,
                        const QString &sorgente)
{
    // A blank source means that the lines were written to #FATXXX by an earlier phase.
    const bool somme = !sorgente.isEmpty();
    s.push_back(QStringLiteral("INTO #FATDOC "));
    // Both sources are called F, so that the joins and the level expressions need not know which
    // one is read.
    s.push_back(somme ? sorgente : QStringLiteral("FROM #FATXXX F "));
    // An outer join keeps lines whose code is not in #ARTSEL. Their A columns are null, which the
    // turnover formula allows for and which leaves them out of the cost sums.
    s.push_back(QStringLiteral("LEFT OUTER JOIN #ARTSEL A ON ((F.TIPO=A.TIPO) AND (F.ARTICOLO=A.ARTICOLO) AND "
                               "(F.TELAIO=A.TELAIO)) "));
    s.push_back(Testo_join(Join_livelli_riga(livelli), [](const QString &t) { return t; }));
    // Needs the select list to start with the account and GR1 to GR4, as both callers write it.
    s.push_back(somme ? gruppiSommeListe(r) : QStringLiteral("GROUP BY 1,2,3,4,5,6 "));
    s.push_back(QStringLiteral("ORDER BY 1,2,3,4,5,6 "));
}

} // namespace

// Compares the turnover of the period with that of the year before, customer by customer or by
// other levels, with costs when asked for. The result comes from the last phase, the one statement
// in the chain that writes no table.
Catena_liste_clienti Catena_confronto_clienti(const Richiesta_liste_clienti &r)
{
    Catena_liste_clienti out;
    const auto [selezione, completi, costo, livelli] = inizioCatenaListe(r, out);
    // The end date alone decides the two years compared. With an end in 2024 the columns ending in
    // 1 are 2024 and those ending in 2 are 2023.
    const int anno = r.fine.year(), precedente = anno - 1;
    Parametri_sql par_sorgente; // phase 3's, the summed lines' first
    QString sorgente;           // the lines summed while read, "" when read into #FATXXX

    // Phase 2: the lines of both years, each read over both windows.
    {
        Anni_precedenti anni;
        anni.Carica({.anno = anno, .anni = {anno, precedente}, .tabelle = Fonti_fatturato::Tabelle_righe()});
        out.anni_esclusi = anni.Anni_esclusi();
        Periodo_fatturato periodo{.inizio = r.inizio, .fine = r.fine, .stesso_periodo = r.stesso_periodo};
        Linee_liste o;
        o.documento = livelloDocumentoListe(r.livelli);
        // With an agent chosen, retail and receipt lines are left out, as they carry no agent that
        // could be compared.
        o.agente_tutte = false;
        // The function keeps a reference to periodo, so o must not be used beyond this block.
        o.date = [&periodo](const QString &data, Parametri_sql &par) {
            // The values are first put into named constants so that they are registered in a fixed
            // order; C++ does not fix the order in which the arguments of one call are evaluated.
            const auto [da, a] = periodo.Finestra(1);
            const QString x = par.Data(periodo.inizio), y = par.Data(periodo.fine);
            const QString p = par.Data(da), q = par.Data(a);
            return QStringLiteral(" AND ((%1 BETWEEN %2 AND %3) OR (%1 BETWEEN %4 AND %5))  ").arg(data, x, y, p, q);
        };
        const QString stato = QStringLiteral(" Selezione Fase 2/5 in corso ...");
        bool senza_fonti = false;
        // Summed while read, the lines go straight into the sums of phase 3.
        if (sommeListe(r, o, true)) {
            // The two windows are the period and the one from Finestra(1), the same pair the date
            // clause above uses, so both ways of reading cover the same days.
            sorgente = sorgenteSommeListe(r, anni, o, {{r.inizio, r.fine}, periodo.Finestra(1)}, false, par_sorgente,
                                          out.avvisi, &senza_fonti);
        } else {
            out.fasi.push_back(faseLineeListe(r, anni, o, stato, out.avvisi, &senza_fonti));
        }
        // No source of lines in either year: the lines' statement is its
        // closing line alone, which the engine refuses.
        if (senza_fonti) {
            // The line union has already pushed a phase with this status text, and it is replaced
            // so that the phase does not appear twice. With the summed reading nothing was pushed,
            // and the last phase is then a different one that must stay.
            if (!out.fasi.empty() && out.fasi.back().stato == stato)
                out.fasi.pop_back();
            out.fasi.push_back({stato, {QStringLiteral("ORDER BY 1 ")}, {}, 3});
        }
    }
    const bool somme = !sorgente.isEmpty();

    // Phase 3: the yearly sums per customer and line-side level values.
    {
        // The summed source has already registered its plan here, so this statement has to
        // continue with the same parameters and not with new ones.
        Parametri_sql &par = par_sorgente;
        std::vector<QString> s{QStringLiteral("SELECT F.MMCC,F.SSSS, ")};
        for (int i = 0; i < 4; ++i)
            s.push_back(Espressione_riga(r.livelli[size_t(i)]) + QStringLiteral(" AS GR%1, ").arg(i + 1));
        const QString valore = valoreListe(r);
        // Covers the whole calendar year, for 2024 from 1 January to 31 December. Each call
        // registers two more dates, so its text must be used in the statement and not built for
        // nothing.
        auto anno_di = [&par](int y) {
            const QString da = par.Data(QDate(y, 1, 1)), a = par.Data(QDate(y, 12, 31));
            return QStringLiteral("(F.DATA BETWEEN %1 AND %2)").arg(da, a);
        };
        if (somme) {
            // The rows hold each year's sums already.
            s.push_back(QStringLiteral("SUM(%1) AS IMPFAT1, ").arg(sommaAnnoListe(valore, 1)));
            s.push_back(QStringLiteral("SUM(%1) AS IMPFAT2, ").arg(sommaAnnoListe(valore, 2)));
            s.push_back(QStringLiteral("MAX(F.DATAULT) AS DATAULT, "));
        } else {
            // Single lines are divided between the years by their date, not by the area they were
            // read from. A line outside a year adds 0 to that year's sum.
            s.push_back(QStringLiteral("SUM(IIF(%1,%2,0)) AS IMPFAT1, ").arg(anno_di(anno), valore));
            s.push_back(QStringLiteral("SUM(IIF(%1,%2,0)) AS IMPFAT2, ").arg(anno_di(precedente), valore));
            s.push_back(QStringLiteral("MAX(F.DATA) AS DATAULT, "));
        }
        // The columns are still produced, as zeros, because the merge and the final statements
        // read them by name whether or not costs were asked for.
        if (!costo) {
            s.push_back(QStringLiteral("SUM(0) AS COSFAT1, SUM(0) AS COSFAT2, SUM(0) AS SENCOS1, SUM(0) AS SENCOS2, "
                                       "SUM(0) AS FATXCOS1, SUM(0) AS FATXCOS2 "));
        } else {
            // Costs concern kinds A and M. Miscellaneous codes stand in #ARTSEL with cost 0 and
            // would otherwise all be counted as goods without cost.
            const QString merce = QStringLiteral("((F.TIPO='A') OR (F.TIPO='M'))");
            // Three measures per year: the cost, the number of lines without a cost, and the
            // turnover of the lines that have one. With a line of 100 at cost 60 and a line of 50
            // at cost 0, they are 60, 1 and 100, so a margin sets 100 against 60 and not 150. A
            // code missing from #ARTSEL has a null cost and enters none of the three.
            struct Somma
            {
                const char *nome, *condizione, *valore;
            } somme_righe[] = {{"COSFAT", "(F.QTA<>0) AND (A.COSTO>0)", "A.COSTO*F.QTA"},
                               {"SENCOS", "(A.COSTO=0)", "1"},
                               {"FATXCOS", "(A.COSTO>0)", "F.TNET"}};
            // Summed rows: a year's lines counted in NRIGHE, its values in
            // the year's columns.
            const Somma per_anno[] = {{"COSFAT", "(F.QTA<>0) AND (A.COSTO>0)", "A.COSTO*F.QTA"},
                                      {"SENCOS", "(A.COSTO=0)", "F.NRIGHE"},
                                      {"FATXCOS", "(A.COSTO>0)", "F.TNET"}};
            // The pieces come out as COSFAT1, COSFAT2, SENCOS1 and so on, the same columns as in
            // the branch without costs. The year is filled in by a second arg call, which takes
            // the one placeholder left and so ends up directly behind the name.
            QStringList l;
            for (int i = 0; i < 3; ++i)
                for (int k = 1; k <= 2; ++k)
                    if (somme)
                        l << QStringLiteral("SUM(IIF(%1 AND %2,%3,0)) AS %4%5")
                                 .arg(merce, sommaAnnoListe(QLatin1String(per_anno[i].condizione), k),
                                      sommaAnnoListe(QLatin1String(per_anno[i].valore), k),
                                      QLatin1String(per_anno[i].nome))
                                 .arg(k);
                    else
                        l << QStringLiteral("SUM(IIF(%1 AND %2 AND %3,%4,0)) AS %5%6")
                                 .arg(anno_di(k == 1 ? anno : precedente), merce,
                                      QLatin1String(somme_righe[i].condizione), QLatin1String(somme_righe[i].valore),
                                      QLatin1String(somme_righe[i].nome))
                                 .arg(k);
            // The last piece gets a blank and no comma, since INTO follows it.
            for (int i = 0; i < l.size(); ++i)
                s.push_back(l[i] + (i + 1 < l.size() ? QStringLiteral(", ") : QStringLiteral(" ")));
        }
        codaDocumentiListe(s, r, livelli, sorgente);
        // The values are taken once the whole statement is written, so they include the plan as
        // well as the dates.
        out.fasi.push_back({QStringLiteral(" Selezione Fase 3/5 in corso ..."), std::move(s), par.Valori(), 4});
    }

    // Phase 4: the customer values in place of the placeholders.
    out.fasi.push_back(faseFusioneListe(
        r, selezione, completi,
        {.somme =
             QStringLiteral(",SUM(IMPFAT1) AS IMPFAT1,SUM(IMPFAT2) AS IMPFAT2,MAX(DATAULT) AS DATAULT, SUM(COSFAT1) "
                            "AS COSFAT1, SUM(COSFAT2) AS COSFAT2, SUM(SENCOS1) AS SENCOS1, SUM(SENCOS2) AS "
                            "SENCOS2, SUM(FATXCOS1) AS FATXCOS1, SUM(FATXCOS2) AS FATXCOS2, SUM(IMPFAT1-COSFAT1) "
                            "AS DIFFATCOS1, SUM(IMPFAT2-COSFAT2) AS DIFFATCOS2 "),
         .fatturato = QStringLiteral("WHERE ((IMPFAT1<>0) OR (IMPFAT2<>0)) "),
         .somme_zero = QStringLiteral(",SUM(0) AS IMPFAT1 ,SUM(0) AS IMPFAT2 ,MAX(F.DATAULT) AS DATAULT ,SUM(0) AS "
                                      "COSFAT1 ,SUM(0) AS COSFAT2 ,SUM(0) AS SENCOS1 ,SUM(0) AS SENCOS2 ,SUM(0) AS "
                                      "FATXCOS1 ,SUM(0) AS FATXCOS2 ,SUM(0) AS DIFFATCOS1 ,SUM(0) AS DIFFATCOS2 "),
         .senza =
             QStringLiteral("(((F.IMPFAT1=0) OR (F.IMPFAT1 IS NULL)) AND ((F.IMPFAT2=0) OR (F.IMPFAT2 IS NULL)))")},
        QStringLiteral(" Selezione Fase 4/5 in corso ..."), 5));

    // Phase 5: one row per combination of level values; then the result.
    const QString elenco = elencoLivelliListe(completi ? r.livelli : std::array<Livello, 4>{});
    // The same ordinals serve phase 5 and the final statement, since both begin with elenco. With
    // complete data the columns come in another order than in #FATSEL, but they are the same
    // fifteen.
    const QString ordine = gruppiListe(completi);
    // Both halves of the union in phase 4 can hold a row for one group, so they are summed again
    // here. With "Tutti" the test for turnover is left out, otherwise the zero rows just added
    // would be removed.
    out.fasi.push_back(
        {QStringLiteral(" Selezione Fase 5/5 in corso ..."),
         {QStringLiteral("SELECT  ") + elenco,
          QStringLiteral("SUM(IMPFAT1) AS IMPFAT1,SUM(IMPFAT2) AS IMPFAT2,MAX(DATAULT) AS DATAULT, SUM(COSFAT1) AS "
                         "COSFAT1, SUM(COSFAT2) AS COSFAT2, SUM(SENCOS1) AS SENCOS1, SUM(SENCOS2) AS SENCOS2, "
                         "SUM(FATXCOS1) AS FATXCOS1, SUM(FATXCOS2) AS FATXCOS2, SUM(DIFFATCOS1) AS DIFFATCOS1, "
                         "SUM(DIFFATCOS2) AS DIFFATCOS2 "),
          QStringLiteral("INTO #FATCOM "), QStringLiteral("FROM #FATSEL "),
          r.tutti ? QString() : QStringLiteral("WHERE (IMPFAT1<>0) OR (IMPFAT2<>0) "),
          QStringLiteral("GROUP BY ") + ordine, QStringLiteral("ORDER BY ") + ordine},
         {},
         6});
    std::vector<QString> f{QStringLiteral("SELECT  ") + elenco,
                           QStringLiteral("IMPFAT1,IMPFAT2,DATAULT, COSFAT1, COSFAT2, SENCOS1, SENCOS2, FATXCOS1, "
                                          "FATXCOS2, DIFFATCOS1, DIFFATCOS2, "),
                           Percentuale_sql(QStringLiteral("IMPFAT1"), QStringLiteral("IMPFAT2")) +
                               QStringLiteral(" AS MARGINEF, ")};
    // Without costs the three margins are fixed at 0, keeping the columns of the result the same.
    if (!costo) {
        f.push_back(QStringLiteral("0 AS MARGINEC, 0 AS MARGINE1, 0 AS MARGINE2 "));
    } else {
        f.push_back(Percentuale_sql(QStringLiteral("COSFAT1"), QStringLiteral("COSFAT2")) +
                    QStringLiteral(" AS MARGINEC, "));
        // Sets the turnover of lines with a known cost against that cost, not the full turnover,
        // so lines without a cost do not raise the margin.
        f.push_back(Percentuale_sql(QStringLiteral("FATXCOS1"), QStringLiteral("COSFAT1")) +
                    QStringLiteral(" AS MARGINE1, "));
        f.push_back(Percentuale_sql(QStringLiteral("FATXCOS2"), QStringLiteral("COSFAT2")) +
                    QStringLiteral(" AS MARGINE2 "));
    }
    f.push_back(QStringLiteral("FROM #FATCOM "));
    f.push_back(QStringLiteral("ORDER BY ") + ordine);
    out.fasi.push_back({QStringLiteral(" Riepilogo Finale in corso ..."), std::move(f), {}, 7});
    return out;
}

// Splits the turnover by kind of code: articles, vehicles, miscellaneous goods and charges. The
// lines are read from the area of the working year alone and are not summed while read, because
// goods lines have to be told apart by unit and warranty.
Catena_liste_clienti Catena_codici_clienti(const Richiesta_liste_clienti &r)
{
    Catena_liste_clienti out;
    const auto [selezione, completi, costo, livelli] = inizioCatenaListe(r, out);

    // Phase 2: the lines of the current area; dates either or both blank.
    {
        Anni_precedenti anni;
        anni.Carica({.anno = r.anno_lavoro, .anni = {r.anno_lavoro}, .tabelle = Fonti_fatturato::Tabelle_righe()});
        Linee_liste o;
        o.documento = livelloDocumentoListe(r.livelli);
        o.solo_merce = true;
        // Receipt lines without a header stay in this list, since their causal is found from the
        // line itself.
        o.causale_riga = true;
        const QDate inizio = r.inizio, fine = r.fine;
        // The dates are copied into the function. With one of them missing the range is open on
        // that side, and with both missing there is no date condition at all.
        o.date = [inizio, fine](const QString &data, Parametri_sql &par) {
            if (inizio.isValid() && fine.isValid()) {
                const QString x = par.Data(inizio), y = par.Data(fine);
                return QStringLiteral("AND (%1 BETWEEN %2 AND %3) ").arg(data, x, y);
            }
            if (inizio.isValid())
                return QStringLiteral("AND (%1>=%2) ").arg(data, par.Data(inizio));
            // With no lower bound, undated lines are kept out by an explicit test for null.
            if (fine.isValid())
                return QStringLiteral("AND ((%1<=%2) AND (%1 IS NOT NULL)) ").arg(data, par.Data(fine));
            return QString();
        };
        Parametri_sql par;
        std::vector<QString> s;
        QStringList avvisi;
        QString mancante;
        for (const Anno_area &a : anni.Anni()) {
            lineeAnnoListe(r, a, o, s, par, avvisi);
            // Keeps the first missing table in this order. CAUSAMAG is paired with Tutti so that
            // it is checked whatever source was chosen.
            for (const auto &[fonte, nome] : {std::pair{Documenti_fatturato::Fatture, "FATMOV"},
                                              {Documenti_fatturato::Vendite_dettaglio, "MOVDET"},
                                              {Documenti_fatturato::Ricevute, "RICMOV"},
                                              {Documenti_fatturato::Tutti, "CAUSAMAG"}})
                if (mancante.isEmpty() && (fonte == Documenti_fatturato::Tutti || leggeListe(r.documenti, fonte)) &&
                    !a.Ha(QLatin1String(nome)))
                    mancante = QLatin1String(nome);
            // A header is read from its lines' folder.
            const auto testata = [&a](const char *righe, const char *nome) {
                // True when the lines are present but the header resolves to another folder. If
                // the lines themselves are missing, the loop above has already found that.
                return a.Ha(QLatin1String(righe)) &&
                       a.Cartella_tabella(QLatin1String(nome)) != a.Cartella_tabella(QLatin1String(righe));
            };
            // For invoices the header matters only under a document level or an agent filter; for
            // receipts, next, it matters whenever they are read.
            if (mancante.isEmpty() && leggeListe(r.documenti, Documenti_fatturato::Fatture) &&
                (o.documento || r.filtri.agente > 0) && testata("FATMOV", "FATTURE"))
                mancante = QStringLiteral("FATTURE");
            if (mancante.isEmpty() && leggeListe(r.documenti, Documenti_fatturato::Ricevute) &&
                testata("RICMOV", "RICEVUTE"))
                mancante = QStringLiteral("RICEVUTE");
        }
        if (mancante.isEmpty())
            out.avvisi = avvisi.join(QStringLiteral("\n\n"));
        if (!mancante.isEmpty()) {
            // A missing table is no source left out: its statement fails
            // as the engine finds no such table.
            out.fasi.push_back({QStringLiteral(" Selezione Fase 2/5 in corso ..."),
                                {QStringLiteral("SELECT * INTO #FATXXX FROM ") + mancante + QLatin1Char(' ')},
                                {},
                                3});
        } else if (s.empty()) {
            // Reached when no branch was written and no table was found missing, as when no area
            // was loaded. The following phases still find a #FATXXX with the expected columns.
            out.fasi.push_back({QStringLiteral(" Selezione Fase 2/5 in corso ..."),
                                Righe_senza_fonti(tipiLineeListe(), QStringLiteral("#FATXXX")),
                                {},
                                3,
                                tipiLineeListe()});
        } else {
            s.push_back(QStringLiteral("ORDER BY 1,2 "));
            out.fasi.push_back({QStringLiteral(" Selezione Fase 2/5 in corso ..."), std::move(s), par.Valori(), 3});
        }
    }

    // Phase 3: lines summed per customer, code, frame and line-side levels.
    {
        // Kind, code and frame are kept beside the levels because phase 4 still has to join the
        // costs and to separate the kinds.
        std::vector<QString> s{QStringLiteral("SELECT D.MMCC,D.SSSS,D.TIPO,D.ARTICOLO,D.TELAIO ")};
        Alias_livelli a;
        // This statement calls the lines D, so the level expressions and joins must be told, or
        // they would name an alias that is not in the FROM.
        a.riga = QStringLiteral("D");
        for (int i = 0; i < 4; ++i)
            s.push_back(QStringLiteral(",") + Espressione_riga(r.livelli[size_t(i)], a) +
                        QStringLiteral(" AS GR%1 ").arg(i + 1));
        s.push_back(QStringLiteral(",SUM(D.TNET) AS TNET ,SUM(D.TLOR) AS TLOR ,SUM(D.QTA) AS QTA "));
        s.push_back(QStringLiteral("INTO #FATDOC "));
        s.push_back(QStringLiteral("FROM #FATXXX D "));
        s.push_back(Testo_join(Join_livelli_riga(livelli, a), [](const QString &t) { return t; }));
        // Nine keys: five from the lines and four levels, in front of the three sums.
        s.push_back(QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9 "));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 3/5 in corso ..."), std::move(s), {}, 4});
    }

    // Phase 4: the customer values, the code kinds split.
    {
        Parametri_sql par;
        std::vector<QString> s = selectFusioneListe(r, completi, selezione);
        // Four separate sums: A, M and V goods at TNET, V charges at TLOR. The conditions for the
        // two V sums exclude each other, and a code unknown to #ARTSEL counts as goods.
        s.push_back(QStringLiteral(",SUM(IIF(F.TIPO='A',F.TNET,0)) AS IMPFATA "));
        s.push_back(QStringLiteral(",SUM(IIF(F.TIPO='M',F.TNET,0)) AS IMPFATM "));
        s.push_back(QStringLiteral(",SUM(IIF((F.TIPO='V') AND ((A.TIPOCODICE<>1) OR (A.TIPOCODICE IS NULL)) AND "
                                   "(NOT UPPER(F.ARTICOLO) IN %1),F.TNET,0)) AS IMPFATV ")
                        .arg(kSpeseListe));
        s.push_back(QStringLiteral(",SUM(IIF((F.TIPO='V') AND ((A.TIPOCODICE=1) OR (UPPER(F.ARTICOLO) IN %1)),F.TLOR,"
                                   "0)) AS IMPFATS ")
                        .arg(kSpeseListe));
        // The costs are joined to rows already summed in phase 3. SENCOSA and SENCOSM therefore
        // count combinations of customer, code, frame and levels, not single document lines: three
        // sales of one article without cost to one customer, in one group, count 1.
        if (!costo)
            s.push_back(QStringLiteral(",SUM(0) AS COSFATA ,SUM(0) AS COSFATM ,SUM(0) AS SENCOSA ,SUM(0) AS SENCOSM "
                                       ",SUM(0) AS FATXCOSA ,SUM(0) AS FATXCOSM "));
        else
            s.push_back(QStringLiteral(
                ",SUM(IIF((F.TIPO='A') AND (F.QTA<>0) AND (A.COSTO>0),A.COSTO*F.QTA,0)) AS COSFATA "
                ",SUM(IIF((F.TIPO='M') AND (F.QTA<>0) AND (A.COSTO>0),A.COSTO*F.QTA,0)) AS COSFATM "
                ",SUM(IIF((F.TIPO='A') AND (A.COSTO=0),1,0)) AS SENCOSA ,SUM(IIF((F.TIPO='M') AND (A.COSTO=0),1,0)) "
                "AS SENCOSM ,SUM(IIF((F.TIPO='A') AND (A.COSTO>0),F.TNET,0)) AS FATXCOSA ,SUM(IIF((F.TIPO='M') AND "
                "(A.COSTO>0),F.TNET,0)) AS FATXCOSM "));
        s.push_back(QStringLiteral("INTO #FATSEL "));
        s.push_back(QStringLiteral("FROM #FATDOC F "));
        if (selezione)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) "));
        s.push_back(QStringLiteral("LEFT OUTER JOIN #ARTSEL A ON ((F.TIPO=A.TIPO) AND (F.ARTICOLO=A.ARTICOLO) AND "
                                   "(F.TELAIO=A.TELAIO)) "));
        // This statement has no turnover test and so no WHERE yet; the filters open it themselves,
        // and they must come after both joins.
        if (selezione)
            s.push_back(filtriListe(r, par, true));
        // Six columns when the data is not complete, because selectFusioneListe puts the account
        // before the four levels.
        const QString g = completi ? kQuindiciListe : QStringLiteral("1,2,3,4,5,6 ");
        s.push_back(QStringLiteral("GROUP BY ") + g);
        s.push_back(QStringLiteral("ORDER BY ") + g);
        out.fasi.push_back({QStringLiteral(" Selezione Fase 4/5 in corso ..."), std::move(s), par.Valori(), 5});
    }

    // The default array stands for "no full data level", so that elenco holds just GR1 to GR4.
    // This relies on the zero value of Livello not being Cliente_dati_completi.
    const QString elenco = elencoLivelliListe(completi ? r.livelli : std::array<Livello, 4>{});
    const QString ordine = gruppiListe(completi);
    // IMPFATT adds articles, vehicles and miscellaneous goods; the charges stay apart in IMPFATS
    // and do not enter it.
    std::vector<QString> s{
        QStringLiteral("SELECT  ") + elenco,
        QStringLiteral("SUM(IMPFATA) AS IMPFATA,SUM(IMPFATM) AS IMPFATM,SUM(IMPFATV) AS IMPFATV,"
                       "SUM(IMPFATA+IMPFATM+IMPFATV) AS IMPFATT, SUM(IMPFATS) AS IMPFATS,SUM(COSFATA) AS COSFATA,"
                       "SUM(COSFATM) AS COSFATM, SUM(COSFATA+COSFATM) AS COSFATT, SUM(SENCOSA) AS SENCOSA, "
                       "SUM(SENCOSM) AS SENCOSM, SUM(FATXCOSA) AS FATXCOSA, SUM(FATXCOSM) AS FATXCOSM, "
                       "SUM(FATXCOSA+FATXCOSM) AS FATXCOST ")};
    // Without costs this statement is the last one: it has no INTO and returns the rows with
    // margins of 0. With costs it writes #FATCOM, and one more phase works out the margins from
    // the grouped sums.
    if (!costo)
        s.push_back(QStringLiteral(",SUM(0) AS MARGINEA ,SUM(0) AS MARGINEM ,SUM(0) AS MARGINET "));
    else
        s.push_back(QStringLiteral("INTO #FATCOM "));
    s.push_back(QStringLiteral("FROM #FATSEL "));
    // Tests the rows before they are grouped, so a row remains if one of the four amounts is not
    // zero, even when they cancel each other out.
    s.push_back(QStringLiteral("WHERE (IMPFATA<>0) OR (IMPFATM<>0) OR (IMPFATV<>0) OR (IMPFATS<>0) "));
    s.push_back(QStringLiteral("GROUP BY ") + ordine);
    s.push_back(QStringLiteral("ORDER BY ") + ordine);
    out.fasi.push_back({QStringLiteral(" Selezione Fase 5/5 in corso ..."), std::move(s), {}, 6});
    if (costo)
        out.fasi.push_back(
            {QStringLiteral(" Riepilogo Finale in corso ..."),
             {QStringLiteral("SELECT  ") + elenco,
              QStringLiteral("IMPFATA,IMPFATM,IMPFATV,IMPFATT, IMPFATS,COSFATA,COSFATM, COSFATT, SENCOSA, SENCOSM, "
                             "FATXCOSA, FATXCOSM, FATXCOST, "),
              Percentuale_sql(QStringLiteral("FATXCOSA"), QStringLiteral("COSFATA")) + QStringLiteral(" AS MARGINEA, "),
              Percentuale_sql(QStringLiteral("FATXCOSM"), QStringLiteral("COSFATM")) + QStringLiteral(" AS MARGINEM, "),
              Percentuale_sql(QStringLiteral("FATXCOST"), QStringLiteral("COSFATT")) + QStringLiteral(" AS MARGINET "),
              QStringLiteral("FROM #FATCOM "), QStringLiteral("ORDER BY ") + ordine},
             {},
             7});
    return out;
}

// Ranks customers or groups by their share of the turnover. Phases 2 to 5 find the rows, 6 to 8
// the group totals, 9 the grand total; phase 10 puts these beside each row and phase 11 computes
// the shares and the order.
Catena_liste_clienti Catena_peso_clienti(const Richiesta_liste_clienti &r)
{
    Catena_liste_clienti out;
    const auto [selezione, completi, costo, livelli] = inizioCatenaListe(r, out, 11);
    // Drives the number of group totals, the joins of phase 10 and the final order. The code needs
    // at least one level in use: with one, the grand total is read from #FATCOM and there is no
    // group table.
    const int n = Numero_livelli(r.livelli);
    auto stato = [](int k) { return QStringLiteral(" Selezione Fase %1/11 in corso ...").arg(k); };
    // Used again in phases 4 to 8. The sums keep the names of what they add up, so the same text
    // works on the output of the phase before.
    const QString somme = QStringLiteral("SUM(IMPFAT1) AS IMPFAT1,SUM(COSFAT1) AS COSFAT1, SUM(SENCOS1) AS SENCOS1, "
                                         "SUM(FATXCOS1) AS FATXCOS1 ");
    Parametri_sql par_sorgente; // phase 3's, the summed lines' first
    QString sorgente;           // the lines summed while read, "" when read into #FATXXX

    // Phase 2: the lines of the period in the current area.
    {
        Anni_precedenti anni;
        anni.Carica({.anno = r.anno_lavoro, .anni = {r.anno_lavoro}, .tabelle = Fonti_fatturato::Tabelle_righe()});
        Linee_liste o;
        o.documento = livelloDocumentoListe(r.livelli);
        o.agente_tutte = false;
        o.avviso_area = true;
        const QDate inizio = r.inizio, fine = r.fine;
        // Both dates are needed here: unlike the list by codes, this one has no open range.
        o.date = [inizio, fine](const QString &data, Parametri_sql &par) {
            const QString x = par.Data(inizio), y = par.Data(fine);
            return QStringLiteral("AND (%1 BETWEEN %2 AND %3) ").arg(data, x, y);
        };
        // The period may cross a year end, because the rows are asked for with un_periodo and all
        // lines go into column set 1. The false here and the true in the next call belong
        // together.
        if (sommeListe(r, o, false)) {
            sorgente = sorgenteSommeListe(r, anni, o, {{inizio, fine}}, true, par_sorgente, out.avvisi);
        } else {
            out.fasi.push_back(faseLineeListe(r, anni, o, stato(2), out.avvisi));
        }
    }
    const bool sommate = !sorgente.isEmpty();

    // Phase 3: turnover and cost per customer and line-side level values.
    {
        std::vector<QString> s{QStringLiteral("SELECT F.MMCC,F.SSSS, ")};
        for (int i = 0; i < 4; ++i)
            s.push_back(Espressione_riga(r.livelli[size_t(i)]) + QStringLiteral(" AS GR%1, ").arg(i + 1));
        // Over summed rows the line's values are those of their one period.
        auto riga = [sommate](const QString &t) { return sommate ? sommaAnnoListe(t, 1) : t; };
        // The line value is rewritten for set 1 when the rows are summed: F.TNET becomes
        // F.IMPFAT1, F.TLOR becomes F.TLORFAT1.
        s.push_back(QStringLiteral("SUM(") + riga(valoreListe(r)) + QStringLiteral(") AS IMPFAT1, "));
        if (costo) {
            s.push_back(riga(QStringLiteral("SUM(IIF(((F.TIPO='A') OR (F.TIPO='M')) AND (F.QTA<>0) AND (A.COSTO>0),"
                                            "A.COSTO*F.QTA,0)) AS COSFAT1, ")));
            // A summed row stands for several lines, so the lines without cost are counted by
            // adding NRIGHE1. Adding 1 per row would count three such lines as one.
            s.push_back(sommate ? QStringLiteral("SUM(IIF(((F.TIPO='A') OR (F.TIPO='M')) AND (A.COSTO=0),F.NRIGHE1,0)) "
                                                 "AS SENCOS1, ")
                                : QStringLiteral("SUM(IIF(((F.TIPO='A') OR (F.TIPO='M')) AND (A.COSTO=0),1,0)) AS "
                                                 "SENCOS1, "));
            s.push_back(
                riga(QStringLiteral("SUM(IIF(((F.TIPO='A') OR (F.TIPO='M')) AND (A.COSTO>0),F.TNET,0)) AS FATXCOS1 ")));
        } else {
            s.push_back(QStringLiteral("SUM(0) AS COSFAT1, SUM(0) AS SENCOS1, SUM(0) AS FATXCOS1 "));
        }
        codaDocumentiListe(s, r, livelli, sorgente);
        // When the lines were read into #FATXXX these values are empty, as this statement then has
        // no parameter of its own.
        out.fasi.push_back({stato(3), std::move(s), par_sorgente.Valori(), 4});
    }

    // Phase 4: the customer values in place of the placeholders; with
    // "Tutti" the selected customers without turnover.
    const QString ordine = gruppiListe(completi);
    out.fasi.push_back(faseFusioneListe(
        r, selezione, completi,
        {.somme = QStringLiteral(",") + somme,
         .fatturato = QStringLiteral("WHERE (IMPFAT1<>0) "),
         .somme_zero = QStringLiteral(",SUM(0) AS IMPFAT1 ,SUM(0) AS COSFAT1 ,SUM(0) AS SENCOS1 ,SUM(0) AS FATXCOS1 "),
         .senza = QStringLiteral("(F.IMPFAT1=0) OR (F.IMPFAT1 IS NULL)"),
         .ordine = QStringLiteral("ORDER BY ") + ordine},
        stato(4), 5));

    // Phase 5: one row per finest group.
    const std::array<Livello, 4> colonne = completi ? r.livelli : std::array<Livello, 4>{};
    // Gathers the two halves of the union of phase 4 into one row per group. The zero rows survive
    // only with "Tutti", when the turnover test is left out.
    out.fasi.push_back(
        {stato(5),
         {QStringLiteral("SELECT  ") + elencoLivelliListe(colonne), somme, QStringLiteral("INTO #FATCOM "),
          QStringLiteral("FROM #FATSEL "), r.tutti ? QString() : QStringLiteral("WHERE (IMPFAT1<>0) "),
          QStringLiteral("GROUP BY ") + ordine, QStringLiteral("ORDER BY ") + ordine},
         {},
         6});

    // Phases 6 to 8: the totals of levels 3, 2 and 1, each from the next
    // finer one.
    for (int k = 3; k >= 1; --k) {
        // Totals are needed just for the levels above the finest one. With three levels in use, k
        // = 3 is skipped, k = 2 reads #FATCOM and writes #GRUPPO2, and k = 1 reads #GRUPPO2 and
        // writes #GRUPPO1.
        if (n <= k)
            continue;
        QString chiavi, gruppi;
        // For k = 2 this gives "GR1, GR2, " for the select and "1,2" for the grouping.
        for (int i = 1; i <= k; ++i) {
            chiavi += QStringLiteral("GR%1, ").arg(i);
            gruppi += (i > 1 ? QStringLiteral(",") : QString()) + QString::number(i);
        }
        // The finest totals start from the rows of phase 5, the others from the table written in
        // the turn before; that is why k has to count down.
        const QString da = n == k + 1 ? QStringLiteral("#FATCOM") : QStringLiteral("#GRUPPO%1").arg(k + 1);
        // The number 9 - k gives phases 6, 7 and 8 for k = 3, 2 and 1. When fewer levels are in
        // use, the phases left out leave a gap in the numbers shown.
        out.fasi.push_back({stato(9 - k),
                            {QStringLiteral("SELECT  ") + chiavi, somme, QStringLiteral("INTO #GRUPPO%1 ").arg(k),
                             QStringLiteral("FROM ") + da + QLatin1Char(' '), QStringLiteral("GROUP BY ") + gruppi,
                             QStringLiteral("ORDER BY ") + gruppi},
                            {},
                            9 - k});
    }

    // Phase 9: the grand totals, one row that every row of phase 10 meets.
    out.fasi.push_back(
        {stato(9),
         {QStringLiteral("SELECT SUM(IMPFAT1) AS TF,SUM(COSFAT1) AS TC, SUM(FATXCOS1) AS TN, "
                         "SUM(SENCOS1) AS TW "),
          QStringLiteral("INTO #TOTALI "), n == 1 ? QStringLiteral("FROM #FATCOM ") : QStringLiteral("FROM #GRUPPO1 ")},
         {},
         9});

    // Phase 10: every row with its group totals and the margins of the row,
    // of its groups and of the grand total (a margin of a level not in use
    // is 0: its totals are). The grand totals go rounded to cents.
    {
        // The rounded totals are used both for the columns TF, TC and TN and for the margin TM, so
        // that the margin fits the totals shown with it.
        const QString tf = Arrotonda_quote_sql(QStringLiteral("T.TF")),
                      tc = Arrotonda_quote_sql(QStringLiteral("T.TC")),
                      tn = Arrotonda_quote_sql(QStringLiteral("T.TN"));
        std::vector<QString> s{QStringLiteral("SELECT  ") + elencoLivelliListe(colonne, QStringLiteral("D.")),
                               QStringLiteral("D.IMPFAT1,D.COSFAT1, D.SENCOS1, D.FATXCOS1, "),
                               QStringLiteral("%1 AS TF,%2 AS TC,%3 AS TN,T.TW AS TW ").arg(tf, tc, tn)};
        // Starts with a comma, as it is appended behind other columns. Without costs the column is
        // still there, fixed at 0.
        auto margine = [costo](const QString &fatturato, const QString &costi, const char *nome) {
            return costo ? QStringLiteral(",") + Margine_quote_sql(fatturato, costi) +
                               QStringLiteral(" AS %1 ").arg(QLatin1String(nome))
                         : QStringLiteral(",0 AS %1 ").arg(QLatin1String(nome));
        };
        s.push_back(margine(QStringLiteral("D.FATXCOS1"), QStringLiteral("D.COSFAT1"), "MARGINE1"));
        // A, B and C are levels 1, 2 and 3, and serve both as aliases of the group tables in the
        // joins below and as the first letter of their columns.
        static const char *const kLettere[] = {"A", "B", "C"};
        QStringList totali;
        for (int k = 3; k >= 1; --k) {
            const QString l = QLatin1String(kLettere[k - 1]);
            // With two levels in use, the A columns come from #GRUPPO1 while the B and C columns
            // are constants, so that phase 11 can name them all whatever the number of levels.
            if (n > k)
                totali << QStringLiteral("%1.IMPFAT1 AS %1F,%1.COSFAT1 AS %1C,%1.FATXCOS1 AS %1N,%1.SENCOS1 AS %1W")
                              .arg(l);
            else
                totali << QStringLiteral("0 AS %1F,0 AS %1C,0 AS %1N,0 AS %1W").arg(l);
        }
        s.push_back(QStringLiteral(",") + totali.join(u',') + QLatin1Char(' '));
        s.push_back(margine(tn, tc, "TM"));
        for (int k = 3; k >= 1; --k) {
            const QString l = QLatin1String(kLettere[k - 1]);
            // The same test as for the totals above and the joins below: an alias may be named
            // only if its table is joined. The temporary text for the name lasts until the call
            // returns, and margine copies it into its result before that.
            if (n > k)
                s.push_back(margine(l + QStringLiteral(".FATXCOS1"), l + QStringLiteral(".COSFAT1"),
                                    (l + QStringLiteral("M")).toLatin1().constData()));
            else
                s.push_back(QStringLiteral(",0 AS %1M ").arg(l));
        }
        s.push_back(QStringLiteral("INTO #FINEELAB "));
        s.push_back(QStringLiteral("FROM #FATCOM D "));
        // #TOTALI has a single row, so the cross join adds its columns without multiplying the
        // rows.
        s.push_back(QStringLiteral("CROSS JOIN #TOTALI T "));
        // Each group table is joined on as many levels as it was grouped by, so a row meets one
        // row of totals and its own figures are not repeated.
        if (n == 4)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #GRUPPO3 C ON (D.GR1=C.GR1) AND (D.GR2=C.GR2) AND "
                                       "(D.GR3=C.GR3) "));
        if (n >= 3)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #GRUPPO2 B ON (D.GR1=B.GR1) AND (D.GR2=B.GR2) "));
        if (n >= 2)
            s.push_back(QStringLiteral("LEFT OUTER JOIN #GRUPPO1 A ON (D.GR1=A.GR1) "));
        s.push_back(QStringLiteral("ORDER BY ") + ordine);
        out.fasi.push_back({stato(10), std::move(s), {}, 10});
    }

    // Phase 11: the shares; groups by decreasing turnover (or margin), the
    // group's value breaking ties, the rows inside by decreasing turnover
    // (or margin, then turnover).
    {
        // PESOFT is the share in the grand total; PESOFC, PESOFB and PESOFA are the shares in the
        // groups of levels 3, 2 and 1. The last share has no comma because the mark after it
        // brings its own.
        std::vector<QString> s{
            QStringLiteral("SELECT F.*,"),
            Quota_sql(QStringLiteral("F.IMPFAT1"), QStringLiteral("F.TF")) + QStringLiteral(" AS PESOFT,"),
            Quota_sql(QStringLiteral("F.IMPFAT1"), QStringLiteral("F.CF")) + QStringLiteral(" AS PESOFC,"),
            Quota_sql(QStringLiteral("F.IMPFAT1"), QStringLiteral("F.BF")) + QStringLiteral(" AS PESOFB,"),
            Quota_sql(QStringLiteral("F.IMPFAT1"), QStringLiteral("F.AF")) + QStringLiteral(" AS PESOFA "),
            // The mark of the print beside rows with goods without cost.
            QStringLiteral(",IIF(F.SENCOS1>0,'*','') AS SEGNOCOS "), QStringLiteral("FROM #FINEELAB F ")};
        static const char *const kGruppi[] = {"A", "B", "C"};
        QStringList o;
        // With three levels, ordered by turnover, this yields AF DESC, GR1, BF DESC, GR2, and then
        // IMPFAT1 DESC, GR3. The group value after its total keeps two groups with equal totals
        // from being mixed row by row.
        for (int k = 0; k < n - 1; ++k) {
            // With per_margine the group's margin comes first and its turnover decides between
            // equal margins.
            if (r.per_margine)
                o << QStringLiteral("F.%1M DESC").arg(QLatin1String(kGruppi[k]));
            o << QStringLiteral("F.%1F DESC").arg(QLatin1String(kGruppi[k])) << QStringLiteral("F.GR%1").arg(k + 1);
        }
        if (r.per_margine)
            o << QStringLiteral("F.MARGINE1 DESC");
        // The row's value last, so that equal figures keep one order.
        o << QStringLiteral("F.IMPFAT1 DESC") << QStringLiteral("F.GR%1").arg(n);
        s.push_back(QStringLiteral("ORDER BY ") + o.join(u','));
        out.fasi.push_back({stato(11), std::move(s), {}, 11});
    }
    return out;
}

// Lists the twelve months that end with the closing month, oldest first, with the labels for the
// year and for the year before. For a year closing in June 2024, slot 11 is June 2024, slot 5 is
// December 2023 and slot 0 is July 2023.
std::array<Mese_esercizio, 12> Mesi_esercizio(const QDate &fine_esercizio)
{
    std::array<Mese_esercizio, 12> m{};
    int mese = fine_esercizio.month(), anno = fine_esercizio.year();
    // Filled backwards, because the closing month is the one known.
    for (int n = 11; n >= 0; --n) {
        const QString nome = Nome_mese(mese).left(3).toUpper() + QStringLiteral(". ");
        // The labels hold the first three letters of the month in capitals and the last two digits
        // of the year; the second differs only in the year.
        m[size_t(n)] = {mese, anno, nome + Numero_con_zeri(anno, 4).right(2),
                        nome + Numero_con_zeri(anno - 1, 4).right(2)};
        // Going back from January leads to December of the year before.
        if (--mese == 0) {
            mese = 12;
            --anno;
        }
    }
    return m;
}

// Runs through the whole result of the monthly list to add up the columns and to count new and
// lost customers. It reads the columns by name, so they must match those of the last phase in
// Catena_mensile_clienti. An empty result adds nothing to the counters.
Clienti_nuovi_persi Conta_clienti_nuovi_persi(SqlRowSet &righe)
{
    Clienti_nuovi_persi c;
    for (righe.first(); !righe.eof(); righe.next()) {
        const double totale = righe.getDouble("TOTALE"), tpre = righe.getDouble("TPRE");
        const double tpre_1 = righe.getDouble("TPRE_1"), tpre_2 = righe.getDouble("TPRE_2");
        c.con_fatturato += totale != 0 ? 1 : 0;
        c.con_fatturato_precedente += tpre != 0 ? 1 : 0;
        // Rounded at each step, so that the small errors of binary fractions do not build up over
        // many rows.
        c.totale = Arrotonda(2, c.totale + totale);
        c.tpre = Arrotonda(2, c.tpre + tpre);
        c.tpreper = Arrotonda(2, c.tpreper + righe.getDouble("TPREPER"));
        // The columns count from 1, the arrays from 0: MESE1 and P_MESE1 go to element 0.
        for (int n = 0; n < 12; ++n) {
            c.mese[n] = Arrotonda(2, c.mese[n] + righe.getDouble("MESE" + std::to_string(n + 1)));
            c.mese_precedente[n] =
                Arrotonda(2, c.mese_precedente[n] + righe.getDouble("P_MESE" + std::to_string(n + 1)));
        }
        // New means turnover now and none in the year before: TOTALE 500 with TPRE_1 0 adds one
        // customer and 500.
        if (totale != 0 && tpre_1 == 0) {
            ++c.nuovi;
            c.fatturato_nuovi = Arrotonda(2, c.fatturato_nuovi + totale);
        }
        // The same test moved back a year, with TPRE for the turnover and TPRE_2 for the year
        // before it.
        if (tpre != 0 && tpre_2 == 0) {
            ++c.nuovi_precedenti;
            c.fatturato_nuovi_precedenti = Arrotonda(2, c.fatturato_nuovi_precedenti + tpre);
        }
        // Lost means no turnover now but some in the year before, and the amount added is that of
        // the earlier year. A customer with TPRE and TPRE_1 of 300 and the rest 0 is counted both
        // as new in the previous year and as lost now.
        if (totale == 0 && tpre_1 != 0) {
            ++c.persi;
            c.fatturato_persi = Arrotonda(2, c.fatturato_persi + tpre_1);
        }
    }
    // Puts the cursor back on the first row, since the loop leaves it past the end and the caller
    // may want to read the rows again.
    righe.first();
    return c;
}

// Returns the text to show, or an empty string when the period is accepted. Both limits belong to
// the year: a period equal to the whole working year passes.
QString Controlla_periodo_mensile(const QDate &inizio, const QDate &fine, const QDate &inizio_esercizio,
                                  const QDate &fine_esercizio)
{
    // Checked first, because an invalid date gives no meaningful comparison with the limits below.
    if (!inizio.isValid() || !fine.isValid())
        return QStringLiteral("ATTENZIONE !\n\nSelezione date errata.");
    if (inizio < inizio_esercizio || inizio > fine || fine > fine_esercizio)
        return QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nData inizio esercizio : ") +
               inizio_esercizio.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("\nData fine esercizio : ") +
               fine_esercizio.toString(QStringLiteral("dd.MM.yyyy")) +
               QStringLiteral("\n\nImpossibile selezionare date fuori dal periodo di lavoro dell'esercizio\ncorrente "
                              "o la data iniziale maggiore della data finale.");
    return {};
}

// Turnover month by month over the working year, beside the year before. It reads document headers
// and not lines, so no article phase is needed and the start shared by the other chains is not
// used.
Catena_liste_clienti Catena_mensile_clienti(const Richiesta_liste_clienti &r)
{
    Catena_liste_clienti out;
    const bool selezione = Selezione_clienti_liste(r);
    const bool completi = datiCompletiListe(r.livelli) && selezione;
    out.dati_completi = completi;
    const std::vector<Livello> livelli(r.livelli.begin(), r.livelli.end());
    const std::array<Mese_esercizio, 12> mesi = Mesi_esercizio(r.fine_esercizio);
    // One choice of column for all sources and both years: TIMP with the charges, TNET without.
    const QString valore = r.merce_e_spese ? QStringLiteral("TIMP") : QStringLiteral("TNET");
    // The previous working year and the run's period one year earlier.
    // (Qt takes 29 February back to 28 February.)
    const QDate pre_inizio = r.inizio_esercizio.addYears(-1), pre_fine = r.fine_esercizio.addYears(-1);
    // Two windows back in time: the whole previous working year feeds TPRE, and this shorter one
    // feeds TPREPER. A run from 1 March to 31 May 2024 gives 1 March to 31 May 2023.
    const QDate per_inizio = r.inizio.addYears(-1), per_fine = r.fine.addYears(-1);

    if (selezione)
        out.fasi.push_back(faseClientiListe(r));

    // Phase 1: the documents of the period and of the previous working year.
    {
        const int precedente = r.anno_lavoro - 1;
        const QStringList tabelle{QStringLiteral("FATTURE"), QStringLiteral("MOVMAG"), QStringLiteral("RICEVUTE"),
                                  QStringLiteral("CAUSAMAG")};
        Anni_precedenti anni;
        // The previous area is loaded only when riporto is positive; otherwise its absence is not
        // reported either.
        QList<int> lista{r.anno_lavoro};
        if (r.riporto > 0)
            lista << precedente;
        anni.Carica({.anno = r.anno_lavoro, .anni = lista, .tabelle = tabelle});
        const Anno_area *corrente = nullptr, *prima = nullptr;
        // The conditional picks which of the two pointers is set. They point into anni and must
        // not be used once it is gone.
        for (const Anno_area &a : anni.Anni())
            (a.corrente ? corrente : prima) = &a;
        QStringList avvisi;
        if (r.riporto > 0 && !prima) {
            avvisi << QStringLiteral("ATTENZIONE !\n\nArea esercizio %1 non specificata o inesistente.\n\nFatturato "
                                     "precedente non considerato.")
                          .arg(precedente);
        } else if (prima) {
            bool manca = false;
            const std::pair<Documenti_fatturato, const char *> necessarie[] = {
                {Documenti_fatturato::Fatture, "FATTURE"},
                {Documenti_fatturato::Vendite_dettaglio, "MOVMAG"},
                {Documenti_fatturato::Ricevute, "RICEVUTE"}};
            // Checks the tables of the chosen sources alone. If one is missing the whole previous
            // year is given up, as a total from part of the sources could not be compared with the
            // current year.
            for (const auto &[fonte, nome] : necessarie)
                manca = manca || (leggeListe(r.documenti, fonte) && !prima->Ha(QLatin1String(nome)));
            if (manca) {
                avvisi << QStringLiteral("ATTENZIONE !\n\nSelezione Fatturato Totale da esercizio %1.\n\nNon tutte "
                                         "le tabelle sono presenti.\n\nFatturato precedente non considerato.")
                              .arg(precedente);
                prima = nullptr;
            }
        }
        // Lets the caller tell a previous year that was not read from one without turnover.
        out.precedente = prima != nullptr;
        out.avvisi = avvisi.join(QStringLiteral("\n\n"));

        Parametri_sql par;
        std::vector<QString> s;
        for (const Testate_fatturato &f : kTestate_fatturato) {
            if (!leggeListe(r.documenti, f.tipo))
                continue;
            const bool fatture = f.tipo == Documenti_fatturato::Fatture;
            const bool vendite = f.tipo == Documenti_fatturato::Vendite_dettaglio;
            const QString data = vendite ? QStringLiteral("F.DATA_REG") : QStringLiteral("F.DATA");
            // The sign depends on the source: invoices are reversed by the type of their causal,
            // retail movements by type J, and receipts are taken as they stand.
            const QString firmato = fatture ? QStringLiteral("IIF((S.TIPO='N') OR (S.TIPO='Z'),-F.%1,F.%1)").arg(valore)
                                    : vendite ? QStringLiteral("IIF(F.TIPO='J',-F.%1,F.%1)").arg(valore)
                                              : QStringLiteral("F.%1").arg(valore);
            // Each kind of document gives up to two branches, one per year. A null pointer stands
            // for a year that is not read.
            for (const Anno_area *a : {corrente, prima}) {
                if (!a)
                    continue;
                const QString tabella = a->Sql(QLatin1String(f.tabella));
                // The current causals sign every year's documents.
                const QString causali = corrente ? corrente->Sql(QStringLiteral("CAUSAMAG")) : QString();
                if (tabella.isEmpty() || causali.isEmpty()) {
                    // Reported for the current year alone, since the previous one has already been
                    // checked and reported above.
                    if (a->corrente)
                        avvisi << Avviso_tabella_mancante(f.tipo, a->anno, QStringLiteral("X"), true);
                    continue;
                }
                QStringList select{QStringLiteral("SELECT %1 AS DATA,F.MMCC,F.SSSS, ").arg(data),
                                   fatture ? QStringLiteral("UPPER(F.SIGLA) AS SIGLA,F.CODAGE AS CODAGE, ")
                                           : QStringLiteral("'' AS SIGLA,0 AS CODAGE, ")};
                // The current year fills TNET and leaves the other two at 0; the previous year
                // does the opposite. The rows can thus lie in one table and be summed without a
                // test on the year.
                if (a->corrente) {
                    select << firmato + QStringLiteral(" AS TNET ") << QStringLiteral(",0 AS TPRE ,0 AS TPREPER ");
                } else {
                    const QString x = par.Data(per_inizio), y = par.Data(per_fine);
                    // TPREPER repeats the amount when the date lies in the shorter window: a
                    // document of 200 inside it adds 200 to both TPRE and TPREPER, one outside it
                    // adds 200 to TPRE only.
                    select << QStringLiteral("0 AS TNET, ") << firmato + QStringLiteral(" AS TPRE, ")
                           << QStringLiteral("IIF(%1 BETWEEN %2 AND %3,%4,0) AS TPREPER ").arg(data, x, y, firmato);
                }
                ramoListe(s, select, QStringLiteral("#FATXXX"));
                s.push_back(QStringLiteral("FROM ") + tabella + QStringLiteral(" F "));
                s.push_back(QStringLiteral("LEFT OUTER JOIN ") + causali +
                            (vendite ? QStringLiteral(" S ON (F.CAUSALE=S.CODICE) ")
                                     : QStringLiteral(" S ON (F.CODCAUSA=S.CODICE) ")));
                if (fatture)
                    s.push_back(QStringLiteral("WHERE ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) "));
                else if (vendite)
                    s.push_back(QStringLiteral(
                        "WHERE (((F.TIPO='V') AND (S.GIACENZA='-')) OR ((F.TIPO='J') AND (S.GIACENZA='+'))) "));
                else
                    s.push_back(QStringLiteral("WHERE ((F.STATO=0) OR (F.STATO IS NULL)) AND ((S.FATTURATO1='S') OR "
                                               "(S.FATTURATO2='S')) "));
                // Documents worth zero in the chosen column are left out at once, as they could
                // not change a sum.
                s.push_back(QStringLiteral("AND (F.%1<>0) ").arg(valore));
                // Each year kept to its own dates, whatever its table holds.
                const QString da = par.Data(a->corrente ? r.inizio : pre_inizio),
                              fino = par.Data(a->corrente ? r.fine : pre_fine);
                s.push_back(QStringLiteral("AND (%1 BETWEEN %2 AND %3) ").arg(data, da, fino));
                Condizioni_sql c(par);
                clienteListe(r, c, QStringLiteral("F"));
                // The agent is on the invoice header, which is read directly here. Retail and
                // receipt documents carry no agent and are not held back by this condition.
                if (fatture && r.filtri.agente > 0)
                    c.Uguale_intero(QStringLiteral("F.CODAGE"), r.filtri.agente);
                s.push_back(eListe(c));
            }
        }
        // Set again because the branches may have added notices for the current year.
        out.avvisi = avvisi.join(QStringLiteral("\n\n"));
        s.push_back(QStringLiteral("ORDER BY 1,2,3 "));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 1/4 in corso ..."), std::move(s), par.Valori(), 2});
    }

    // Phase 2: the month slots per customer and line-side levels.
    {
        Parametri_sql par;
        std::vector<QString> s{QStringLiteral("SELECT F.MMCC,F.SSSS, ")};
        for (int i = 0; i < 4; ++i)
            s.push_back(Espressione_riga(r.livelli[size_t(i)]) + QStringLiteral(" AS GR%1, ").arg(i + 1));
        s.push_back(QStringLiteral("SUM(F.TPRE) AS TPRE, SUM(F.TPREPER) AS TPREPER, "));
        // The first turn sums the current year into MESE1 to MESE12, the second the previous one
        // into P_MESE1 to P_MESE12. Each month is a column with its own date test, so one pass
        // over #FATXXX fills all 24.
        for (int p = 0; p < 2; ++p)
            for (int n = 1; n <= 12; ++n) {
                const Mese_esercizio &m = mesi[size_t(n - 1)];
                const QDate primo(m.anno - p, m.mese, 1);
                // The last day is found by adding a month to the first and going back a day, which
                // gives 29 February in 2024 and 28 in 2023.
                const QString da = par.Data(primo), a = par.Data(primo.addMonths(1).addDays(-1));
                s.push_back(QStringLiteral("SUM(IIF((F.DATA BETWEEN %1 AND %2),F.%3,0)) AS %4MESE%5")
                                .arg(da, a, p == 0 ? QStringLiteral("TNET") : QStringLiteral("TPRE"),
                                     p == 0 ? QString() : QStringLiteral("P_"))
                                .arg(n) +
                            (p == 1 && n == 12 ? QStringLiteral(" ") : QStringLiteral(", ")));
            }
        s.push_back(QStringLiteral("INTO #FATDOC "));
        s.push_back(QStringLiteral("FROM #FATXXX F "));
        s.push_back(Testo_join(Join_livelli_riga(livelli), [](const QString &t) { return t; }));
        s.push_back(QStringLiteral("GROUP BY 1,2,3,4,5,6 "));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 2/4 in corso ..."), std::move(s), par.Valori(), 3});
    }

    // Phase 3: customer data and texts; customers outside the filters drop out.
    QString mesi_somma, p_mesi_somma;
    // Each piece starts with a comma, so the two texts can be appended after another column; the
    // final statement has to remove the first comma where it does not want it.
    for (int n = 1; n <= 12; ++n) {
        mesi_somma += QStringLiteral(",SUM(F.MESE%1) AS MESE%1 ").arg(n);
        p_mesi_somma += QStringLiteral(",SUM(F.P_MESE%1) AS P_MESE%1 ").arg(n);
    }
    {
        Parametri_sql par;
        std::vector<QString> s = selectFusioneListe(r, completi, selezione);
        s.push_back(QStringLiteral(",SUM(F.TPRE) AS TPRE ,SUM(F.TPREPER) AS TPREPER ") + mesi_somma + p_mesi_somma);
        s.push_back(QStringLiteral("INTO #FATSEL "));
        s.push_back(QStringLiteral("FROM #FATDOC F "));
        // Join and filters go together: without the selection there is no C for the filter
        // conditions to name.
        if (selezione) {
            s.push_back(QStringLiteral("LEFT OUTER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) "));
            s.push_back(filtriListe(r, par, true));
        }
        const QString g = completi ? kQuindiciListe : QStringLiteral("1,2,3,4,5,6 ");
        s.push_back(QStringLiteral("GROUP BY ") + g);
        s.push_back(QStringLiteral("ORDER BY ") + g);
        out.fasi.push_back({QStringLiteral(" Selezione Fase 3/4 in corso ..."), std::move(s), par.Valori(), 4});
    }

    // The result, with the customers' totals of the two years before.
    {
        Parametri_sql par;
        const QString elenco =
            elencoLivelliListe(completi ? r.livelli : std::array<Livello, 4>{}, QStringLiteral("F."));
        QString totale;
        QStringList having;
        for (int n = 1; n <= 12; ++n) {
            totale += (n > 1 ? QStringLiteral("+") : QString()) + QStringLiteral("F.MESE%1").arg(n);
            // A group is kept when one month is not zero, even if the months cancel out: +100 in
            // March and -100 in April give a total of 0 but still a row.
            having << QStringLiteral("(SUM(F.MESE%1)<>0)").arg(n);
        }
        // Keeps groups that had turnover in the previous year alone, which
        // Conta_clienti_nuovi_persi needs in order to find the lost ones.
        having << QStringLiteral("(SUM(F.TPRE)<>0)");
        QString m1 = mesi_somma, m2 = p_mesi_somma;
        // The level list already ends with a comma, so mid(1) drops the one at the start of the
        // current months. The previous months follow directly and keep theirs.
        std::vector<QString> s{QStringLiteral("SELECT ") + elenco, m1.mid(1), m2,
                               QStringLiteral(",SUM(%1) AS TOTALE ").arg(totale),
                               QStringLiteral(",SUM(F.TPRE) AS TPRE ,SUM(F.TPREPER) AS TPREPER ")};
        const int y = r.fine_esercizio.year();
        if (selezione) {
            // A customer without yearly totals counts 0, not null (the print compares them).
            s.push_back(QStringLiteral(",COALESCE(SUM(C.TPRE_1),0) AS TPRE_1 ,COALESCE(SUM(C.TPRE_2),0) AS TPRE_2 "));
            s.push_back(QStringLiteral("FROM #FATSEL F "));
            // The two years before the one in which the working year closes: 2023 and 2022 for a
            // close in 2024.
            const QString a1 = par.Intero(y - 1), a2 = par.Intero(y - 2);
            // The inner select gives one row per account, so joining it does not multiply the rows
            // of #FATSEL. Each of those rows takes the account's full yearly totals, not a part
            // divided among its groups.
            s.push_back(QStringLiteral("LEFT OUTER JOIN ( SELECT DISTINCT MMCC,SSSS, SUM(IIF(ANNO=%1,TOT_1+TOT_2,0)) "
                                       "AS TPRE_1, SUM(IIF(ANNO=%2,TOT_1+TOT_2,0)) AS TPRE_2 FROM CLSTOFAT WHERE "
                                       "(TOT_1<>0) OR (TOT_2<>0) GROUP BY 1,2 ) C ON (F.MMCC=C.MMCC) AND "
                                       "(F.SSSS=C.SSSS) ")
                            .arg(a1, a2));
        } else {
            // Without a selection the two columns are still there, as zeros, since the counting
            // function reads them by name.
            s.push_back(QStringLiteral(",SUM(0) AS TPRE_1 ,SUM(0) AS TPRE_2 "));
            s.push_back(QStringLiteral("FROM #FATSEL F "));
        }
        const QString g = gruppiListe(completi);
        s.push_back(QStringLiteral("GROUP BY ") + g);
        // The test is on the sums of the group and not on single rows, so it has to be a HAVING
        // and come after the grouping.
        s.push_back(QStringLiteral("HAVING ") + having.join(QStringLiteral(" OR ")) + QLatin1Char(' '));
        s.push_back(QStringLiteral("ORDER BY ") + g);
        out.fasi.push_back({QStringLiteral(" Selezione Fase 4/4 in corso ..."), std::move(s), par.Valori(), 5});
    }
    return out;
}

} // namespace vorn
