/*
 * Holds one table that describes the grouping levels as SQL text: the expression of a level's
 * value on the customer, article or document line side, and the joins that expression needs. The
 * public functions look a level up there, put the caller's aliases in place of the placeholders
 * and return expressions, joins or the columns that merge two sides into GR1 to GR4. The rest
 * lists the levels each statistic offers in its boxes and the combinations it refuses. An
 * expression and its joins must be asked for with the same aliases, or the statement would name a
 * table it does not join.
 */
#include "lib/statistiche/piattaforma/livelli_statistica.h"

#include "lib/statistiche/piattaforma/livelli_raggruppamento.h"

#include <algorithm>
#include <cassert>

namespace vorn {

namespace {

// "%C", "%A", "%F" stand for the customer, article and line aliases.
QString Con_alias_livello(QString t, const Alias_livelli &a)
{
    // Plain text replacement over the whole expression: with the customer alias C, "%C.CAP"
    // becomes "C.CAP". An alias must not itself contain a placeholder, as the later replacements
    // would change it.
    t.replace(QStringLiteral("%C"), a.cliente);
    t.replace(QStringLiteral("%A"), a.articolo);
    t.replace(QStringLiteral("%F"), a.riga);
    return t;
}

// A text column: trimmed, "***" when missing or blank (a blank field is
// NULL on these tables; the trim takes only the field's pad).
QString Parte_livello(const QString &colonna, bool maiuscolo = true)
{
    // NULLIF turns an empty text into NULL, so that one COALESCE covers both the blank field and
    // the row an outer join did not find.
    const QString t = QStringLiteral("TRIM(") + colonna + QLatin1Char(')');
    return QStringLiteral("COALESCE(NULLIF(") + (maiuscolo ? QStringLiteral("UPPER(") + t + QLatin1Char(')') : t) +
           QStringLiteral(", ''), '***')");
}

// A code and its description: "CODE / Description".
QString Coppia_livello(const QString &codice, const QString &descrizione)
{
    // Each half falls back on its own: a code without a description gives "AB / ***", and with
    // neither the text equals kDue_livello. Only the code is upper-cased; the description keeps
    // its letters as stored.
    return Parte_livello(codice) + QStringLiteral(" || ' / ' || ") + Parte_livello(descrizione, false);
}

// A number as text without decimals, 0 when missing.
QString Numero_livello(const QString &colonna)
{
    // The inner cast to INTEGER drops the decimals, so a number held as 12.0 reads "12" and not
    // "12.0".
    return QStringLiteral("CAST(CAST(COALESCE(") + colonna + QStringLiteral(", 0) AS INTEGER) AS TEXT)");
}

// The customer's two codes as "12/345", or "0/0" when both are NULL. The alias may still be a
// placeholder, replaced later with the rest of the expression.
QString Conto_livello(const QString &alias)
{
    return Numero_livello(alias + QStringLiteral(".MMCC")) + QStringLiteral(" || '/' || ") +
           Numero_livello(alias + QStringLiteral(".SSSS"));
}

// Gives "02 Febbraio" or "10 Ottobre": the two-digit number in front makes the order of the texts
// the order of the months. A NULL date matches no WHEN and falls to '***'.
QString Mese_livello(const QString &data)
{
    static const char *const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    QString t = QStringLiteral("CASE");
    // A column such as "%F.DATA" passes through the chained arg calls unchanged, because they
    // replace only a % followed by a digit; its alias is filled in later.
    for (int m = 1; m <= 12; ++m)
        t += QStringLiteral(" WHEN MONTH(%1)=%2 THEN '%3 %4'")
                 .arg(data)
                 .arg(m)
                 .arg(m, 2, 10, QLatin1Char('0'))
                 .arg(QString::fromLatin1(nomi[m - 1]));
    return t + QStringLiteral(" ELSE '***' END");
}

// SQL literals, quotes included, for a side that cannot give the level's value. The two-part one
// keeps the "code / description" form, so that rows without a value read the same whichever side
// they come from.
const QString kUno_livello = QStringLiteral("'***'");
const QString kDue_livello = QStringLiteral("'*** / ***'");

// A level with its value on three sides. The joins in join serve the customer and article
// expressions, those in join_riga the line expression; the two lists are asked for separately, by
// Join_livelli and Join_livelli_riga.
struct Riga_tabella_livelli
{
    Tipo_livello tipo;
    QString cliente, articolo, riga; // with %C %A %F
    std::vector<Join_livello> join{}, join_riga{};
};

// The condition may hold placeholders, which Aggiungi_join_livello fills in. The alias is taken as
// it stands and must be the one the level's expressions use.
Join_livello Join_tabella_livello(const char *tabella, const char *alias, const char *condizione)
{
    return {QString::fromLatin1(tabella), QString::fromLatin1(alias), QString::fromLatin1(condizione)};
}

// A level known from the customer alone: the article and line sides get the fixed '***' text.
// coppia must agree with the form of valore, true for "code / description", or the rows without a
// value would form a differently written group.
Riga_tabella_livelli Cliente_attributo(Livello id, const char *voce, const char *prefisso, const QString &valore,
                                       bool coppia, std::vector<Join_livello> join = {})
{
    const QString v = QString::fromUtf8(voce);
    return {{id, v, Famiglia_livello::Cliente, QString::fromUtf8(prefisso), v},
            valore,
            coppia ? kDue_livello : kUno_livello,
            coppia ? kDue_livello : kUno_livello,
            std::move(join)};
}

// An article level read from a code table, with the article's code on the left and the table's
// DESC on the right. For GRUPPO with alias TGRU the join reads UPPER(TGRU.CODICE) =
// UPPER(%A.GRUPPO), so the case of the stored codes does not matter. The customer and line sides
// stay '*** / ***'.
Riga_tabella_livelli Articolo_attributo(Livello id, const char *voce, const char *colonna, const char *tabella,
                                        const char *alias)
{
    const QString v = QString::fromUtf8(voce);
    const QString c = QStringLiteral("%A.") + QString::fromLatin1(colonna);
    const QString a = QString::fromLatin1(alias);
    return {{id, v, Famiglia_livello::Articolo, v + QStringLiteral(" : "), v},
            kDue_livello,
            Coppia_livello(c, a + QStringLiteral(".DESC")),
            kDue_livello,
            {{QString::fromLatin1(tabella), a,
              QStringLiteral("UPPER(") + a + QStringLiteral(".CODICE) = UPPER(") + c + QLatin1Char(')')}}};
}

// Built once, on the first call, and then shared. A row's position must equal the number of its
// Livello, because Riga_livello indexes by it; a new level needs the same place in the enum and
// here. The position also sets the order of the joins.
const std::vector<Riga_tabella_livelli> &Tabella_livelli()
{
    static const std::vector<Riga_tabella_livelli> t = [] {
        // The name and both additional descriptions, each trimmed, one blank
        // between them (two when the descriptions are empty); "***" without
        // a name.
        const QString nome_completo =
            QStringLiteral("CASE WHEN COALESCE(TRIM(%C.RAG_SOC), '') = '' THEN '***' ELSE UPPER(TRIM(%C.RAG_SOC) || "
                           "' ' || COALESCE(TRIM(%C.DE_AGG1), '') || ' ' || COALESCE(TRIM(%C.DE_AGG2), '')) END");
        // The account numbers after the name keep two customers with the same name in separate
        // groups.
        const QString cliente = nome_completo + QStringLiteral(" || ' ' || ") + Conto_livello(QStringLiteral("%C"));
        // Uses RAG_SOC alone, without the two additional descriptions, followed by the same
        // account numbers.
        const QString ragione = Parte_livello(QStringLiteral("%C.RAG_SOC")) + QStringLiteral(" || ' ' || ") +
                                Conto_livello(QStringLiteral("%C"));
        // A line carries the account but not the name, so its text is "*** 12/345": still one
        // group per customer.
        const QString cliente_riga = QStringLiteral("'*** ' || ") + Conto_livello(QStringLiteral("%F"));
        const Join_livello iso = Join_tabella_livello("TAB_ISO", "TISO", "UPPER(TISO.CODICE) = UPPER(%C.CODISO)");
        // Only the customer's side is upper-cased here, so a province matches only where PROV is
        // stored in capitals. Regione_provincia and Provincia share this join, which enters a
        // statement once even when both are chosen.
        const Join_livello prv = Join_tabella_livello("TAB_PRV", "TPRV", "TPRV.PROV = UPPER(%C.PROVINCIA)");
        const Join_livello age = Join_tabella_livello("AGENTI", "TAGE", "TAGE.CODICE = %C.COD_AGE");
        // Name first and number second, the reverse of the code levels, and the number is the
        // customer's own COD_AGE. An agent not found in AGENTI still shows it, as in "*** / 7".
        const QString agente = Parte_livello(QStringLiteral("TAGE.NOMINATIVO")) + QStringLiteral(" || ' / ' || ") +
                               Numero_livello(QStringLiteral("%C.COD_AGE"));
        std::vector<Riga_tabella_livelli> r;
        // Row 0 is the inactive level and also what Riga_livello returns for a number out of
        // range. Its constant text puts every row in one group at that level.
        r.push_back({{Livello::Disattivato, QStringLiteral("Disattivato"), Famiglia_livello::Nessuna, {}, {}},
                     kUno_livello,
                     kUno_livello,
                     kUno_livello});
        r.push_back({{Livello::Cliente, QStringLiteral("Cliente"), Famiglia_livello::Cliente,
                      QStringLiteral("Cliente : "), QStringLiteral("Cliente")},
                     cliente,
                     kUno_livello,
                     cliente_riga});
        r.push_back({{Livello::Cliente_dati_completi, QStringLiteral("Cliente dati completi"),
                      Famiglia_livello::Cliente, QStringLiteral("Cliente : "), QStringLiteral("Cliente")},
                     ragione,
                     kUno_livello,
                     cliente_riga});
        // Gives the same text as Cliente_dati_completi; the two differ in the item shown in the
        // box.
        r.push_back({{Livello::Cliente_ragione, QStringLiteral("Cliente"), Famiglia_livello::Cliente,
                      QStringLiteral("Cliente : "), QStringLiteral("Cliente")},
                     ragione,
                     kUno_livello,
                     cliente_riga});
        r.push_back(Cliente_attributo(
            Livello::Codice_iso, "Codice Iso",
            "Codice Iso : ", Coppia_livello(QStringLiteral("%C.CODISO"), QStringLiteral("TISO.PAESE")), true, {iso}));
        // Region and zone codes are record numbers of TAB_REG and ZONE:
        // joined on the record number itself, without work copies of the
        // two tables keyed by it.
        r.push_back(Cliente_attributo(Livello::Regione, "Regione",
                                      "Regione : ", Parte_livello(QStringLiteral("TREG.REGIONE")), false,
                                      {Join_tabella_livello("TAB_REG", "TREG", "TREG.RECNO = %C.COD_REG")}));
        Riga_tabella_livelli rp =
            Cliente_attributo(Livello::Regione_provincia, "Regione da Provincia",
                              "Regione : ", Parte_livello(QStringLiteral("TPRV.REGIONE")), false, {prv});
        // The box item has to differ from that of the plain Regione level, while the title stays
        // the same for both.
        rp.tipo.titolo_cartella = QStringLiteral("Regione");
        r.push_back(rp);
        r.push_back(Cliente_attributo(
            Livello::Provincia, "Provincia",
            "Provincia : ", Coppia_livello(QStringLiteral("%C.PROVINCIA"), QStringLiteral("TPRV.CITTA")), true, {prv}));
        r.push_back(
            Cliente_attributo(Livello::Cap, "C.a.p.", "C.a.p. : ", Parte_livello(QStringLiteral("%C.CAP")), false));
        r.push_back(Cliente_attributo(
            Livello::Status, "Status",
            "Status : ", Coppia_livello(QStringLiteral("%C.STATUS"), QStringLiteral("TSTA.DESC")), true,
            {Join_tabella_livello("TIPOSTAT", "TSTA", "UPPER(TSTA.CODICE) = UPPER(%C.STATUS)")}));
        r.push_back(Cliente_attributo(Livello::Zona, "Zona", "Zona : ", Parte_livello(QStringLiteral("TZON.DESCRIZ")),
                                      false, {Join_tabella_livello("ZONE", "TZON", "TZON.RECNO = %C.COD_ZON")}));
        r.push_back(Cliente_attributo(Livello::Gruppo, "Gruppo",
                                      "Gruppo : ", Parte_livello(QStringLiteral("%C.GRUPPO")), false));
        // TIPOSTAT serves both Status and Categoria, under the aliases TSTA and TCAT. With a
        // single alias the second join would be dropped as a duplicate, and both levels would show
        // the status description.
        r.push_back(Cliente_attributo(
            Livello::Categoria, "Categoria",
            "Categoria : ", Coppia_livello(QStringLiteral("%C.CATEGORIA"), QStringLiteral("TCAT.DESC")), true,
            {Join_tabella_livello("TIPOSTAT", "TCAT", "UPPER(TCAT.CODICE) = UPPER(%C.CATEGORIA)")}));
        // A list number above 0 is shown as it is, so 3 gives '3'; 0 or NULL counts as list 1.
        Riga_tabella_livelli listino = Cliente_attributo(
            Livello::Listino, "Listino", "Listino : ",
            QStringLiteral("CASE WHEN COALESCE(%C.LISTINO, 0) > 0 THEN CAST(CAST(%C.LISTINO AS INTEGER) AS TEXT) "
                           "ELSE '1' END"),
            false);
        // The other two sides give '1' in place of '***', in line with the customer's default, so
        // that they fall in the group of list 1.
        listino.articolo = listino.riga = QStringLiteral("'1'");
        r.push_back(listino);
        r.push_back(Cliente_attributo(Livello::Agente_cliente, "Agente", "Agente : ", agente, true, {age}));
        r.push_back({{Livello::Sigla_documento, QStringLiteral("Sigla Documento"), Famiglia_livello::Documento,
                      QStringLiteral("Sigla : "), QStringLiteral("Sigla Documento")},
                     kUno_livello,
                     kUno_livello,
                     Parte_livello(QStringLiteral("%F.SIGLA"))});
        // The only level with a join on the line side. A line takes the agent from its own CODAGE
        // through TLAGE, while the customer side takes the customer's agent through TAGE; the
        // separate aliases allow both in one statement.
        r.push_back({{Livello::Agente_documento, QStringLiteral("Agente Documento"), Famiglia_livello::Documento,
                      QStringLiteral("Agente : "), QStringLiteral("Agente Documento")},
                     agente,
                     kDue_livello,
                     Parte_livello(QStringLiteral("TLAGE.NOMINATIVO")) + QStringLiteral(" || ' / ' || ") +
                         Numero_livello(QStringLiteral("%F.CODAGE")),
                     {age},
                     {Join_tabella_livello("AGENTI", "TLAGE", "TLAGE.CODICE = %F.CODAGE")}});
        // Known from the line's date alone, so the customer and article sides hold no month.
        r.push_back({{Livello::Mese, QStringLiteral("Mese"), Famiglia_livello::Documento, QStringLiteral("Mese : "),
                      QStringLiteral("Mese")},
                     kUno_livello,
                     kUno_livello,
                     Mese_livello(QStringLiteral("%F.DATA"))});
        r.push_back({{Livello::Articolo_codice, QStringLiteral("Codice e Descrizione"), Famiglia_livello::Articolo,
                      QStringLiteral("Articolo : "), QStringLiteral("Articolo")},
                     kDue_livello,
                     Coppia_livello(QStringLiteral("%A.CODICE"), QStringLiteral("%A.DESC")),
                     Coppia_livello(QStringLiteral("%F.ARTICOLO"), QStringLiteral("%F.DESC"))});
        // The same two fields as Articolo_codice in reverse order, so that the texts sort by
        // description. The upper-casing follows the first place: here the description is in
        // capitals and the code is left as stored.
        r.push_back({{Livello::Articolo_descrizione, QStringLiteral("Descrizione e Codice"), Famiglia_livello::Articolo,
                      QStringLiteral("Articolo : "), QStringLiteral("Articolo")},
                     kDue_livello,
                     Coppia_livello(QStringLiteral("%A.DESC"), QStringLiteral("%A.CODICE")),
                     Coppia_livello(QStringLiteral("%F.DESC"), QStringLiteral("%F.ARTICOLO"))});
        r.push_back(Articolo_attributo(Livello::Tipo_prodotto, "Tipo Prodotto", "TIPO_PROD", "TIPOPROD", "TPRO"));
        // TIPOSTMA is joined under a different alias for each of the five status levels and for
        // Categoria, as one article can have six different codes to look up in it at once.
        r.push_back(Articolo_attributo(Livello::Status_articolo, "Status", "STATUS", "TIPOSTMA", "TASTA"));
        r.push_back(Articolo_attributo(Livello::Status_a, "Status A", "STATUSA", "TIPOSTMA", "TASTAA"));
        r.push_back(Articolo_attributo(Livello::Status_b, "Status B", "STATUSB", "TIPOSTMA", "TASTAB"));
        r.push_back(Articolo_attributo(Livello::Status_c, "Status C", "STATUSC", "TIPOSTMA", "TASTAC"));
        r.push_back(Articolo_attributo(Livello::Status_d, "Status D", "STATUSD", "TIPOSTMA", "TASTAD"));
        r.push_back(Articolo_attributo(Livello::Categoria_articolo, "Categoria", "CATEGORIA", "TIPOSTMA", "TACAT"));
        r.push_back(Articolo_attributo(Livello::Gruppo_articolo, "Gruppo", "GRUPPO", "GRUPPI", "TGRU"));
        r.push_back(Articolo_attributo(Livello::Classe_articolo, "Classe", "CLASSE", "CLASSI", "TCLA"));
        // No code table is read: the code itself is the text, in one part, and so is the fallback
        // of the other sides.
        r.push_back({{Livello::Classe_sconti, QStringLiteral("Classe di sconto"), Famiglia_livello::Articolo,
                      QStringLiteral("Classe di sconto : "), QStringLiteral("Classe di sconto")},
                     kUno_livello,
                     Parte_livello(QStringLiteral("%A.CLASCONTI")),
                     kUno_livello});
        // Not upper-cased, unlike the other single texts, so two spellings that differ in case are
        // two groups.
        r.push_back({{Livello::Destinatario, QStringLiteral("Destinatario"), Famiglia_livello::Documento,
                      QStringLiteral("Destinatario : "), QStringLiteral("Destinatario")},
                     kUno_livello,
                     kUno_livello,
                     QStringLiteral("COALESCE(NULLIF(TRIM(%F.DESTINATAR), ''), '***')")});
        // Checks the position rule in builds with assertions; without them a misplaced row would
        // silently give one level the text of another.
        for (size_t i = 0; i < r.size(); ++i)
            assert(int(r[i].tipo.id) == int(i));
        return r;
    }();
    return t;
}

// In a build without assertions, a number beyond the table reads row 0, the inactive level, rather
// than memory past the end.
const Riga_tabella_livelli &Riga_livello(Livello l)
{
    const auto &t = Tabella_livelli();
    const size_t i = size_t(l);
    assert(i < t.size());
    return t[i < t.size() ? i : 0];
}

// Joins are told apart by alias alone, and the first one stays. An alias in the table must
// therefore stand for the same table and condition wherever it appears; a repeated alias in one
// statement would make its columns ambiguous.
void Aggiungi_join_livello(std::vector<Join_livello> &tutti, const std::vector<Join_livello> &nuovi,
                           const Alias_livelli &a)
{
    for (const Join_livello &j : nuovi) {
        bool gia = false;
        for (const Join_livello &x : tutti)
            gia = gia || x.alias == j.alias;
        if (!gia)
            tutti.push_back({j.tabella, j.alias, Con_alias_livello(j.condizione, a)});
    }
}

} // namespace

// The reference points into the table kept for the whole run, so it can be held without a copy.
const Tipo_livello &Tipo_di(Livello l)
{
    return Riga_livello(l).tipo;
}

// For Cap and the customer alias C the result is COALESCE(NULLIF(UPPER(TRIM(C.CAP)), ''), '***').
// Levels that need a code table also need the joins of Join_livelli.
QString Espressione_cliente(Livello l, const Alias_livelli &a)
{
    return Con_alias_livello(Riga_livello(l).cliente, a);
}

// A customer level gives just its constant here, so it can be selected without any customer table.
QString Espressione_articolo(Livello l, const Alias_livelli &a)
{
    return Con_alias_livello(Riga_livello(l).articolo, a);
}

// Agente_documento needs the join of Join_livelli_riga; the other line expressions read the line's
// own columns.
QString Espressione_riga(Livello l, const Alias_livelli &a)
{
    return Con_alias_livello(Riga_livello(l).riga, a);
}

std::vector<Join_livello> Join_livelli(const std::vector<Livello> &livelli, const Alias_livelli &a)
{
    // In the table's order, whatever the order of the levels.
    std::vector<Join_livello> j;
    // A level given twice, or two levels sharing a join, adds it once. Levels that are inactive or
    // need no table add nothing.
    for (const Riga_tabella_livelli &r : Tabella_livelli())
        for (Livello l : livelli)
            if (l == r.tipo.id)
                Aggiungi_join_livello(j, r.join, a);
    return j;
}

std::vector<Join_livello> Join_livelli_riga(const std::vector<Livello> &livelli, const Alias_livelli &a)
{
    std::vector<Join_livello> j;
    for (const Riga_tabella_livelli &r : Tabella_livelli())
        for (Livello l : livelli)
            if (l == r.tipo.id)
                Aggiungi_join_livello(j, r.join_riga, a);
    return j;
}

// nome turns a plain table name into the one to write in the statement. The joins are outer so
// that a row whose code is not in its table stays in the result, with '***' as text, rather than
// vanishing from the totals. The blanks at both ends let the text be appended directly after a
// FROM clause.
QString Testo_join(const std::vector<Join_livello> &join, const std::function<QString(const QString &)> &nome)
{
    QString t;
    for (const Join_livello &j : join)
        t += QStringLiteral(" LEFT OUTER JOIN ") + nome(j.tabella) + QLatin1Char(' ') + j.alias +
             QStringLiteral(" ON (") + j.condizione + QStringLiteral(") ");
    return t;
}

// Takes the level's text from the selection when it holds the line's customer or article, else
// keeps the line's own. For Cap at n = 2 with aliases F and C: IIF((F.MMCC=C.MMCC) AND
// (F.SSSS=C.SSSS),C.GR2,F.GR2) AS GR2. An outer join without a match leaves NULL in the
// comparison, which picks the line's value.
QString Fusione_livello(Livello l, int n, const QString &riga, const QString &scelta)
{
    const QString gr = QStringLiteral("GR%1").arg(n);
    switch (Tipo_di(l).famiglia) {
    case Famiglia_livello::Cliente:
        return QStringLiteral("IIF((%1.MMCC=%2.MMCC) AND (%1.SSSS=%2.SSSS),%2.%3,%1.%3) AS %3").arg(riga, scelta, gr);
    case Famiglia_livello::Articolo:
        return QStringLiteral("IIF(%1.ARTICOLO=%2.ARTICOLO,%2.%3,%1.%3) AS %3").arg(riga, scelta, gr);
    default:
        return riga + QLatin1Char('.') + gr + QStringLiteral(" AS ") + gr;
    }
}

// Gives four columns whatever is active, with the fixed aliases F for the lines, C for the
// customers and A for the articles. clienti and articoli tell which of the last two the statement
// joins; a level whose side is not joined keeps F's text. With {Cliente, Mese} and clienti true,
// GR1 is merged and GR2 to GR4 are copied.
QString Fusione_livelli(const std::array<Livello, 4> &livelli, bool clienti, bool articoli)
{
    QStringList gr;
    for (int i = 0; i < 4; ++i) {
        const Livello l = livelli[size_t(i)];
        const Famiglia_livello f = Tipo_di(l).famiglia;
        if (f == Famiglia_livello::Cliente && clienti)
            gr << Fusione_livello(l, i + 1, QStringLiteral("F"), QStringLiteral("C"));
        else if (f == Famiglia_livello::Articolo && articoli)
            gr << Fusione_livello(l, i + 1, QStringLiteral("F"), QStringLiteral("A"));
        else
            gr << QStringLiteral("F.GR%1 AS GR%1").arg(i + 1);
    }
    return gr.join(u',');
}

// Status, Gruppo and Categoria have the same item text for customers and articles; in a list
// holding both kinds the customer's ones need the addition to be told apart.
QString Voce_cliente_livello(Livello l)
{
    switch (l) {
    case Livello::Regione:
        return QStringLiteral("Regione Cliente");
    case Livello::Status:
        return QStringLiteral("Status Cliente");
    case Livello::Gruppo:
        return QStringLiteral("Gruppo Cliente");
    case Livello::Categoria:
        return QStringLiteral("Categoria Cliente");
    default:
        return Tipo_di(l).voce;
    }
}

QStringList Voci_livelli::Voci(bool primo) const
{
    QStringList v;
    // The first box has no inactive item, which shifts its indexes by one against the other boxes;
    // Tipo allows for this.
    if (!primo)
        v << Tipo_di(Livello::Disattivato).voce;
    // testi may be shorter than tipi or empty: an item without its own text shows the level's
    // general one.
    for (size_t i = 0; i < tipi.size(); ++i)
        v << (i < size_t(testi.size()) ? testi[qsizetype(i)] : Tipo_di(tipi[i]).voce);
    return v;
}

// Counts from 1, with 0 for a level not in the list. This is also the item's index in the boxes
// after the first, where 0 is the inactive item; in the first box the index is one less.
int Voci_livelli::Numero(Livello l) const
{
    for (size_t i = 0; i < tipi.size(); ++i)
        if (tipi[i] == l)
            return int(i) + 1;
    return 0;
}

// The reverse of Voci: index 3 is tipi[3] in box 0 and tipi[2] in the others. Index 0 in a later
// box, and -1 for no selection, fall below zero and give Disattivato.
Livello Voci_livelli::Tipo(int casella, int indice) const
{
    const int i = casella == 0 ? indice : indice - 1;
    if (i < 0 || i >= int(tipi.size()))
        return Livello::Disattivato;
    return tipi[size_t(i)];
}

QString Messaggio_livelli_uguali()
{
    return QStringLiteral("ATTENZIONE ! Alcuni livelli hanno la stessa selezione. Impossibile proseguire.");
}

QString Messaggio_livelli_non_consecutivi()
{
    return QStringLiteral("ATTENZIONE ! Livelli non cosecutivi. Impossibile proseguire.");
}

QString Messaggio_dopo_cliente()
{
    return QStringLiteral("ATTENZIONE !\n\nLivelli incongurenti.\n\nNon è possibile selezionare livelli successivi "
                          "ad\nun livello per Cliente.");
}

QString Messaggio_cliente_incongruente()
{
    return QStringLiteral("ATTENZIONE !\n\nLivelli Cliente incongurenti.\n\nNon è possibile selezionare livelli "
                          "successivi che riguardano\ndati del Cliente ad un livello Cliente già impostato.");
}

QString Messaggio_dopo_articolo()
{
    return QStringLiteral("ATTENZIONE !\n\nLivelli incongurenti.\n\nNon è possibile selezionare livelli successivi "
                          "ad\nun livello per Codice e/o Descrizione.");
}

QString Messaggio_articolo_codice()
{
    return QStringLiteral("ATTENZIONE !\n\nLivelli Articoli incongurenti.\n\nNon è possibile selezionare livelli "
                          "successivi che riguardano\ndati dell' Articolo ad un livello Articolo (Codice e "
                          "Descrizione) già impostato.");
}

QString Messaggio_articolo_descrizione()
{
    return QStringLiteral("ATTENZIONE !\n\nLivelli Articoli incongurenti.\n\nNon è possibile selezionare livelli "
                          "successivi che riguardano\ndati dell' Articolo ad un livello Articolo (Descrizione) già "
                          "impostato.");
}

// The general checks come first, on the levels as plain numbers, which works because Disattivato
// is 0. The statistic's own rules follow, and the first one broken, in their listed order, gives
// the message. An empty message means the choice is accepted.
Esito_livelli Controlla_livelli(const std::array<Livello, 4> &l, const Regole_livelli &regole)
{
    std::array<int, 4> scelte{};
    for (size_t i = 0; i < 4; ++i)
        scelte[i] = static_cast<int>(l[i]);
    if (QString m = Controlla_scelte_livelli(scelte); !m.isEmpty())
        return {m};
    for (const Regola_livello &r : regole.regole)
        for (size_t i = 0; i < 4; ++i) {
            bool scatta = false;
            for (Livello d : r.dopo)
                scatta = scatta || l[i] == d;
            if (!scatta)
                continue;
            // Only the levels after the one that triggers the rule are tested, so the order of the
            // choices matters: under Regole_fatturati_clienti {Zona, Cliente} passes and {Cliente,
            // Zona} does not.
            for (size_t j = i + 1; j < 4; ++j) {
                if (l[j] == Livello::Disattivato)
                    continue;
                // An empty list of families forbids any active level that follows; otherwise only
                // those of the families listed.
                bool vietato = r.vietate.empty();
                for (Famiglia_livello f : r.vietate)
                    vietato = vietato || Tipo_di(l[j]).famiglia == f;
                if (vietato)
                    return {r.messaggio};
            }
        }
    return {};
}

// The order here is the order in the boxes and sets the numbers Numero returns: Cliente is 1, Mese
// is 14. Moving an entry changes the number of those after it.
Voci_livelli Voci_fatturati_clienti()
{
    return {{Livello::Cliente, Livello::Codice_iso, Livello::Regione, Livello::Regione_provincia, Livello::Provincia,
             Livello::Cap, Livello::Status, Livello::Zona, Livello::Gruppo, Livello::Categoria, Livello::Listino,
             Livello::Sigla_documento, Livello::Agente_documento, Livello::Mese}};
}

// No family is named, so Cliente must be the last active level: even Mese after it is refused.
Regole_livelli Regole_fatturati_clienti()
{
    return {{{{Livello::Cliente}, {}, Messaggio_dopo_cliente()}}};
}

Voci_livelli Voci_liste_clienti()
{
    return {{Livello::Cliente_dati_completi, Livello::Cliente_ragione, Livello::Codice_iso, Livello::Regione,
             Livello::Regione_provincia, Livello::Provincia, Livello::Cap, Livello::Status, Livello::Zona,
             Livello::Gruppo, Livello::Categoria, Livello::Listino, Livello::Sigla_documento,
             Livello::Agente_documento}};
}

// Either of the two customer items ends the levels: chosen in box 2, it leaves boxes 3 and 4
// inactive.
Regole_livelli Regole_liste_clienti()
{
    return {{{{Livello::Cliente_dati_completi, Livello::Cliente_ragione}, {}, Messaggio_cliente_incongruente()}}};
}

Voci_livelli Voci_fatturati_articoli()
{
    Voci_livelli v{{Livello::Articolo_codice, Livello::Articolo_descrizione, Livello::Tipo_prodotto,
                    Livello::Status_articolo, Livello::Status_a, Livello::Status_b, Livello::Status_c,
                    Livello::Status_d, Livello::Categoria_articolo, Livello::Gruppo_articolo, Livello::Classe_articolo,
                    Livello::Classe_sconti, Livello::Mese}};
    // Once testi is used, it gets one entry per level, in step with tipi, as Voci pairs the two by
    // position.
    for (Livello l : v.tipi)
        v.testi << (l == Livello::Mese ? QStringLiteral("Mese documento") : Tipo_di(l).voce);
    return v;
}

Regole_livelli Regole_fatturati_articoli()
{
    return {{{{Livello::Articolo_codice, Livello::Articolo_descrizione}, {}, Messaggio_dopo_articolo()}}};
}

// Puts the caller's customer levels first, the 24 common ones next and coda last. With one
// customer level and two in coda, as in Voci_fatturati_clienti_articoli, the list has 27 items and
// the tail takes numbers 26 and 27.
std::vector<Livello> Livelli_cliente_articolo(std::initializer_list<Livello> cliente,
                                              std::initializer_list<Livello> coda)
{
    std::vector<Livello> v(cliente);
    for (Livello l : {Livello::Codice_iso,
                      Livello::Regione,
                      Livello::Regione_provincia,
                      Livello::Provincia,
                      Livello::Cap,
                      Livello::Status,
                      Livello::Zona,
                      Livello::Gruppo,
                      Livello::Categoria,
                      Livello::Listino,
                      Livello::Articolo_codice,
                      Livello::Articolo_descrizione,
                      Livello::Tipo_prodotto,
                      Livello::Status_articolo,
                      Livello::Status_a,
                      Livello::Status_b,
                      Livello::Status_c,
                      Livello::Status_d,
                      Livello::Categoria_articolo,
                      Livello::Gruppo_articolo,
                      Livello::Classe_articolo,
                      Livello::Classe_sconti,
                      Livello::Sigla_documento,
                      Livello::Agente_documento})
        v.push_back(l);
    v.insert(v.end(), coda);
    return v;
}

Voci_livelli Voci_fatturati_clienti_articoli()
{
    Voci_livelli v{Livelli_cliente_articolo({Livello::Cliente}, {Livello::Destinatario, Livello::Mese})};
    for (Livello l : v.tipi) {
        // Every case must add exactly one text; a level that added none would shift the texts of
        // all those after it.
        switch (l) {
        case Livello::Sigla_documento:
            v.testi << QStringLiteral("Sigla documento");
            break;
        case Livello::Agente_documento:
            v.testi << QStringLiteral("Agente documento");
            break;
        case Livello::Destinatario:
            v.testi << QStringLiteral("Destinatario documento");
            break;
        case Livello::Mese:
            v.testi << QStringLiteral("Mese documento");
            break;
        default:
            v.testi << Voce_cliente_livello(l);
        }
    }
    return v;
}

// Each rule names a family, so the kinds can be mixed: {Cliente, Articolo_codice, Mese} passes.
// {Cliente, Zona} is refused, since the customer already fixes the zone, and so is
// {Articolo_codice, Classe_articolo}.
Regole_livelli Regole_fatturati_clienti_articoli()
{
    return {{{{Livello::Cliente}, {Famiglia_livello::Cliente}, Messaggio_cliente_incongruente()},
             {{Livello::Articolo_codice}, {Famiglia_livello::Articolo}, Messaggio_articolo_codice()},
             {{Livello::Articolo_descrizione}, {Famiglia_livello::Articolo}, Messaggio_articolo_descrizione()}}};
}

// Gives the same number as Voci_livelli::Numero on the same list: a position from 1, or 0 when the
// level is not offered.
int Codice_voce_livello(const Voci_livelli &voci, Livello l)
{
    for (size_t i = 0; i < voci.tipi.size(); ++i)
        if (voci.tipi[i] == l)
            return int(i) + 1;
    return 0;
}

// Counts the active levels wherever they stand, so it gives the depth only for choices that passed
// Controlla_livelli. With none active it still returns 1.
int Numero_livelli(const std::array<Livello, 4> &livelli)
{
    int n = 0;
    for (Livello l : livelli)
        n += l != Livello::Disattivato ? 1 : 0;
    return std::max(1, n);
}

} // namespace vorn
