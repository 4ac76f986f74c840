#pragma once
// Openers of the lookup lists and the hooks through which they reach the
// list forms.
//
// An opener takes the caller's open table, seeks what the caller typed,
// shows the list form modally over that table and puts the table where the
// caller expects it afterwards: on the chosen record, or (per list) back on
// the record it had or on no record. The list never opens, closes or frees
// the caller's table.
//
// The forms live in lists/ and this library never includes a form: each
// list form is reached through its hook in the library's registry
// (Ganci_liste in lib/ganci.h). A hook that is not installed counts as Esc.
//
// Lists with many arguments take them as one pack (Parametri_...); the packs
// of the lists not declared here are defined beside their openers.

#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;
class TableError;

// An engine failure on a list's table: "Errore sulla tabella" with the
// table's name and the engine's message.
void Errore_tabella(const Tabella &tabella, const TableError &e);

// One column of the generic list: the field ("RECORD" with order -1 is the
// record-number column), caption, width in pixels, index order to seek in
// (0 none, -1 record number) and key expression ("°" the typed text, "[n]"
// the field of column n, 1-based).
struct Colonna_lista_generica
{
    QString campo = {};
    QString didascalia = {};
    int larghezza = 100;
    int ordine = 0;
    QString chiave = {};
    // A computed column (campo names it): its text from the table's record
    // shown; no search in it.
    std::function<QString(Tabella &tabella)> calcolo = {};
};

// Arguments of the generic list (Apri_lista), as the form receives them.
struct Parametri_lista
{
    QString titolo = {};
    std::vector<Colonna_lista_generica> colonne = {};
    QString filtro_seek = {}; // xBase condition a sought record must meet
    QString filtro_sql = {};  // SQL condition added to every text search
};

// The columns of a list of people by record number (carriers, agents,
// mechanics): "Codice", the record number, and "Nominativo", sought in
// order 1.
std::vector<Colonna_lista_generica> Colonne_nominativi();

// The columns of a list of accounts: "MMCC" and "SSSS" (width 40, sought in
// order 1 on the pair typed) and RAG_SOC under its caption (sought in order
// 2 on the name typed in capitals).
std::vector<Colonna_lista_generica> Colonne_conti(const QString &didascalia_nome, int larghezza_nome);

// The columns of a list of codes: "Codice" (the field campo_codice, sought
// in order 1) and "Descrizione" (DESC, sought in order 2), each sought on
// the text typed in capitals.
std::vector<Colonna_lista_generica> Colonne_codice_descrizione(const QString &campo_codice, int larghezza_codice,
                                                               int larghezza_descrizione);

// The "Clienti" list by name, account, VAT number and fiscal code:
// "Ragione sociale" 230, "MMCC" and "SSSS" 40, "P.Iva" and "Cod.Fiscale"
// 120 (sought in order 3), "Località" as wide as given.
Parametri_lista Lista_clienti_codici_fiscali(int larghezza_localita);

// Customers and suppliers list. The table is refreshed, set to the order
// (1 code, 2 name, 3 VAT number/fiscal code) and sought: order 1 with both
// codes above 0 on the code, order 2 with a name on the name padded to 30;
// else a soft seek (order 1 on the code even from zeros, other orders on the
// trimmed name), else the first record. Result: the record chosen, the
// table on it in the order last sought in the list; 0 after Esc, the table
// back on the record it had on entry.
int Apri_lista_clienti(Tabella &clienti, const QString &nome, int mmcc, int ordine, int ssss);
int Apri_lista_fornitori(Tabella &fornitori, const QString &nome, int mmcc, int ordine, int ssss);

// Generic list of any open table: the list opens on the table's current
// record in its current order. True when a record was chosen (the table on
// it); false after Esc, the table then on no record (the caller
// repositions it).
bool Apri_lista(Tabella &tabella, const Parametri_lista &richiesta);

// The generic list of an account table (customers or suppliers) titled
// titolo: "MMCC", "SSSS", the name under nome (empty: titolo), "Località"
// (unless left out); on the pair typed or the record after it. The record
// chosen, 0 for none.
int Apri_lista_conti(Tabella &conti, int mmcc, int ssss, const QString &titolo, const QString &nome = {},
                     bool localita = true);

} // namespace vorn
