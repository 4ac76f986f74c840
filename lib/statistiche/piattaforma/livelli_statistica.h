#pragma once
// The grouping levels of the statistics and of the account lists: one table
// of level kinds, each with its caption, the SQL text of its value on the
// customer row, on the article row and on the document line, the tables its
// value joins, its print prefix, its workbook title and its family; the map
// of a form's combo items to kinds; the level checks with their messages;
// the merge of the two sides of a group column.
//
// Invariants:
//  1. Every text is built from this file's fixed pieces and the caller's
//     aliases only: nothing typed reaches it.
//  2. Strings are joined with "||" (a "+" on strings gives 0 in the SQL
//     layer and would fold every group into one).
//  3. A missing or blank value reads "***"; regions and zones are joined by
//     the record number of TAB_REG and ZONE (the customer holds it).

#include <QString>

#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vorn {

enum class Famiglia_livello { Nessuna, Cliente, Articolo, Documento };

enum class Livello {
    Disattivato,
    Cliente,               // name with the additional descriptions, code
    Cliente_dati_completi, // name and code, the customer's details listed
    Cliente_ragione,       // name and code
    Codice_iso,
    Regione,
    Regione_provincia,
    Provincia,
    Cap,
    Status,
    Zona,
    Gruppo,
    Categoria,
    Listino,
    Agente_cliente, // the customer's own agent
    Sigla_documento,
    Agente_documento, // the document's agent (the customer's on the customer row)
    Mese,
    Articolo_codice,
    Articolo_descrizione,
    Tipo_prodotto,
    Status_articolo,
    Status_a,
    Status_b,
    Status_c,
    Status_d,
    Categoria_articolo,
    Gruppo_articolo,
    Classe_articolo,
    Classe_sconti,
    Destinatario, // the document's recipient and its delivery address
};

// A table a level's value needs, joined once per statement.
struct Join_livello
{
    QString tabella;    // file name without folder ("TAB_REG")
    QString alias;      // "TREG"
    QString condizione; // "TREG.RECNO = C.COD_REG"
};

struct Tipo_livello
{
    Livello id;
    QString voce; // combo item
    Famiglia_livello famiglia;
    QString prefisso_stampa; // "Regione : "
    QString titolo_cartella; // column heading of the workbook
};

const Tipo_livello &Tipo_di(Livello l);

// Aliases of the three rows the values are written on.
struct Alias_livelli
{
    QString cliente = QStringLiteral("C");
    QString articolo = QStringLiteral("A");
    QString riga = QStringLiteral("F");
};

// The value on the customer row: a customer kind's value, the customer's
// own agent for "Agente Documento", a placeholder for the others.
QString Espressione_cliente(Livello l, const Alias_livelli &a = {});
// The value on the article row: an article kind's value, else a placeholder.
QString Espressione_articolo(Livello l, const Alias_livelli &a = {});
// The value on the document line: a document kind's value (its sign, agent
// or month; the article code and description of the line), else a
// placeholder of the shape of the customer or article value ("***",
// "*** / ***", "*** " + the account code for the customer, "1" for the
// price list).
QString Espressione_riga(Livello l, const Alias_livelli &a = {});

// The joins the customer-side and article-side values of these levels need,
// each once, in a fixed order; and those of the line side.
std::vector<Join_livello> Join_livelli(const std::vector<Livello> &livelli, const Alias_livelli &a = {});
std::vector<Join_livello> Join_livelli_riga(const std::vector<Livello> &livelli, const Alias_livelli &a = {});
// " LEFT OUTER JOIN <table> <alias> ON (<condition>) " for each join; the
// table's text from nome (a bracketed path or a bare name).
QString Testo_join(const std::vector<Join_livello> &join, const std::function<QString(const QString &)> &nome);

// Group column n (1 .. 4) after the merge of the lines (F) with the
// selected customers or articles (C): a customer or article kind takes the
// selected row's value when the line's key found it, else the line's; a
// document kind always the line's.
// "IIF((F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS),C.GR1,F.GR1) AS GR1" / "F.GR1 AS GR1".
QString Fusione_livello(Livello l, int n, const QString &riga = QStringLiteral("F"),
                        const QString &scelta = QStringLiteral("C"));

// The four merged group columns, "," between them: each customer kind
// from C when clienti, each article kind from A when articoli, the
// others (and those) the line's.
QString Fusione_livelli(const std::array<Livello, 4> &livelli, bool clienti, bool articoli);

// The item text of a customer kind where the article kinds stand beside
// it ("Regione Cliente", "Status Cliente", "Gruppo Cliente", "Categoria
// Cliente"); the kind's own text for the others.
QString Voce_cliente_livello(Livello l);

// A form's combo items: the kinds in item order, "Disattivato" first in the
// boxes after the first.
struct Voci_livelli
{
    std::vector<Livello> tipi; // without "Disattivato"
    QStringList testi{};       // the form's own item texts, one per kind (none: the kinds' captions)
    QStringList Voci(bool primo) const;
    // The kind of an item index of box n (0 .. 3).
    Livello Tipo(int casella, int indice) const;
    // The number of a kind in the list (1 the first), 0 when it is not there.
    int Numero(Livello l) const;
};

// A kind after which later levels are refused.
struct Regola_livello
{
    std::vector<Livello> dopo;               // the kinds that must come last (of their family)
    std::vector<Famiglia_livello> vietate{}; // the families refused after them (none: every active level)
    QString messaggio;
};

struct Regole_livelli
{
    std::vector<Regola_livello> regole;
};

struct Esito_livelli
{
    QString messaggio; // empty: sound
    bool ok() const { return messaggio.isEmpty(); }
};

// The checks in the forms' order: the same kind twice, an active level after
// a "Disattivato" one, then each rule.
Esito_livelli Controlla_livelli(const std::array<Livello, 4> &livelli, const Regole_livelli &regole);

// The messages of the checks.
QString Messaggio_livelli_uguali();
QString Messaggio_livelli_non_consecutivi();
QString Messaggio_dopo_cliente();         // nothing after "Cliente"
QString Messaggio_cliente_incongruente(); // no customer data after a customer level
QString Messaggio_dopo_articolo();        // nothing after an article code/description level
QString Messaggio_articolo_codice();      // no article data after "Codice e Descrizione"
QString Messaggio_articolo_descrizione(); // no article data after "Descrizione e Codice"

// The combo items and level rules of the forms: customer turnover by
// years (nothing after "Cliente"), the customer turnover lists (nothing
// after a customer level), article turnover by years (nothing after an
// article code or description level).
Voci_livelli Voci_fatturati_clienti();
Regole_livelli Regole_fatturati_clienti();
Voci_livelli Voci_liste_clienti();
Regole_livelli Regole_liste_clienti();
Voci_livelli Voci_fatturati_articoli();
Regole_livelli Regole_fatturati_articoli();
// Customer and article turnover by years: the 27 kinds (customer 1-11,
// article 12-23, document 24-27); no customer data after a customer level,
// no article data after an article code or description level.
Voci_livelli Voci_fatturati_clienti_articoli();
// The levels of the customer-and-article statistics: the customer's
// (cliente), then its place and kind, the article's, the document's sigla
// and agent, then coda.
std::vector<Livello> Livelli_cliente_articolo(std::initializer_list<Livello> cliente,
                                              std::initializer_list<Livello> coda);
Regole_livelli Regole_fatturati_clienti_articoli();
// The combo code of a kind in a form's list (1 for its first item, the
// number the print contract carries), 0 for "Disattivato" or a kind the
// list lacks.
int Codice_voce_livello(const Voci_livelli &voci, Livello l);

// The number of active levels (1 .. 4).
int Numero_livelli(const std::array<Livello, 4> &livelli);

} // namespace vorn
