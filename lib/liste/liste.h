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
// list form is reached through one hook of Ganci_liste, installed at
// start-up by Registra_liste() (lists/registra_liste.h), which the program's
// main and the test fixtures call. A hook shows its form over the table as
// the opener left it (the form's starting record is the table's current
// record), and returns the record the user chose with the table on it, or
// 0 when the user left with Esc. A hook that is not installed counts as Esc.
//
// Lists with many arguments take them as one pack (Parametri_...); the packs
// of the lists not declared here are defined beside their openers, and only
// named here so that their hooks can be declared in one place.

#include <QString>
#include <QStringList>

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
struct Colonna_lista
{
    QString campo;
    QString didascalia;
    int larghezza = 100;
    int ordine = 0;
    QString chiave;
    // A computed column (campo names it): its text from the table's record
    // shown; no search in it.
    std::function<QString(Tabella &tabella)> calcolo;
};

// Arguments of the generic list (Apri_lista), as the form receives them.
struct Parametri_lista
{
    QString titolo;
    std::vector<Colonna_lista> colonne;
    QString filtro_seek; // xBase condition a sought record must meet
    QString filtro_sql;  // SQL condition added to every text search
};

// Argument packs of the lists built beside their own openers.
struct Parametri_lista_articoli;
struct Parametri_codici_aggiuntivi;
struct Parametri_lista_alternativi;
struct Parametri_lista_sostituti;
struct Parametri_lista_mezzi;
struct Parametri_telai_disponibili;
struct Parametri_lista_commenti;
struct Parametri_lista_alberghi;
struct Statistica_articolo;
struct Riga_listino;
struct Parametri_lista_lavagna;

// The list forms as the openers see them. Each returns the chosen record
// number with the table on it, 0 after Esc.
struct Ganci_liste
{
    std::function<int(Tabella &clienti)> clienti;
    std::function<int(Tabella &fornitori)> fornitori;
    std::function<int(Tabella &tabella, const Parametri_lista &parametri)> lista;
    std::function<int(Tabella &articoli, Parametri_lista_articoli &parametri)> articoli;
    std::function<int(Parametri_codici_aggiuntivi &parametri)> codici_aggiuntivi;
    std::function<int(Parametri_lista_alternativi &parametri)> alternativi;
    std::function<int(Parametri_lista_sostituti &parametri)> sostituti;
    std::function<int(Tabella &mezzi, Parametri_lista_mezzi &parametri)> mezzi;
    std::function<int(Tabella &telai, Parametri_telai_disponibili &parametri)> telai_disponibili;
    std::function<int(Parametri_lista_commenti &parametri)> commenti;
    std::function<int(Tabella &alberghi, Parametri_lista_alberghi &parametri)> alberghi;
    // Shows the computed article statistics (lib/statistica_articolo.h).
    std::function<void(const Statistica_articolo &statistica)> statistica_articolo;
    // Price lists window: the row chosen (from 0), -1 after Esc.
    std::function<int(const std::vector<Riga_listino> &righe)> listini;
    std::function<void(Parametri_lista_lavagna &parametri)> lavagna;
};

// The program-wide hooks (empty until the lists register themselves).
Ganci_liste &Ganci_delle_liste();

// Customers and suppliers list. The table is refreshed, set to the order
// (1 code, 2 name, 3 VAT number/fiscal code) and sought: order 1 with both
// codes above 0 on the code, order 2 with a name on the name padded to 30;
// else a soft seek (order 1 on the code even from zeros, other orders on the
// trimmed name), else the first record. Result: the record chosen, the
// table on it in the order last sought in the list; 0 after Esc, the table
// back on the record it had on entry.
int Apri_lista_clienti(Tabella &clienti, const QString &nome, int mmcc, int ordine, int ssss);
int Apri_lista_fornitori(Tabella &fornitori, const QString &nome, int mmcc, int ordine, int ssss);

// Generic list of any open table, columns described by parallel lists
// (captions, widths, orders and keys at least as long as the fields). The
// list opens on the table's current record in its current order. True when
// a record was chosen (the table on it); false after Esc, the table then on
// no record (the caller repositions it).
bool Apri_lista(Tabella &tabella, const QString &titolo, const QStringList &campi, const QStringList &didascalie,
                const std::vector<int> &larghezze, const std::vector<int> &ordini, const QStringList &chiavi,
                const QString &filtro_seek, const QString &filtro_sql);
// The same with the columns described one by one (computed columns too).
bool Apri_lista(Tabella &tabella, const QString &titolo, std::vector<Colonna_lista> colonne,
                const QString &filtro_seek = {}, const QString &filtro_sql = {});

} // namespace vorn
