#pragma once
// The article import from a spreadsheet: the first sheet read whole into
// memory, each row one article, its columns mapped by the user to the
// fields of ARTICOLI (with LISTINI and ARTNOTE) or of the supplier
// catalogue ARTCATA, and the rows then written by the kind of update.
//
// Rules:
//   1. The whole import is one Registrazione over the tables it writes,
//      held exclusive for the run where nobody else has them open
//      (Apertura_esclusiva: the appends stay in memory until the bracket
//      flushes them), else under their whole-table locks (global order),
//      taken before the first write: killed anywhere, the tables hold all
//      of it or none of it. Each row is set whole in memory and written
//      once, its before-images journalled first. Esc between rows keeps the
//      rows written so far, each whole.
//   2. A cell is written only when it converts: a text cut to the field's
//      width; a whole number rounded, within 10^W - 1; a number with
//      decimals within 10^(W - D - 1) - 1; a memo whole. Anything else
//      leaves the field as it was.
//   3. One supplier's item is ZFORN + CODICE. A code already used by an
//      article of other initials becomes "code initials" (COD_ART_FO the
//      plain code); without initials such a row is excluded and counted.
//   4. Before the writes the four article files are copied to the work
//      folder as __ART1.DBF, __LIS1.DBF, __ART2.DBF, __ART1.DBT (the
//      smallest free number each), never deleted here.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vorn {

class Table;
class Tabella;

namespace xlsx {
struct SheetBlock;
}

// The kinds of update 0-5 of "Tipo aggiornamento".
struct Tipo_importazione
{
    bool articoli = false, nuovi_articoli = false, catalogo = false, nuovi_catalogo = false;
};
Tipo_importazione Interruttori_importazione(int tipo);
// The items of the combo, in order.
QStringList Voci_tipo_importazione();

// One row of the mapping list.
struct Campo_importazione
{
    enum Quale { Titolo = -1, Separatore = -2, Articoli = 1, Listini = 12, Note = 13, Catalogo = 2 };
    QString campo_articolo{}; // the field's description (or its name), or a section title
    QString nome{};
    char tipo = 0;
    int lunghezza = 0, decimali = 0;
    int quale = 0;
    QString colonna{}; // letters typed
    int numero_colonna = 0;
    QString esempio{}; // the start row's cell
};
// The rows of the list for the kind, from the open tables; tabm1 (open)
// gives the descriptions, the name stands in for a table without its row.
std::vector<Campo_importazione> Righe_importazione(const Tipo_importazione &tipo, Table *articoli, Table *listini,
                                                   Table *artnote, Table *artcata, Tabella &tabm1);
// A column typed into a row: the refusal's message, empty when taken (an
// empty text clears the row's mapping).
QString Imposta_colonna(Campo_importazione &campo, const QString &testo, const xlsx::SheetBlock &foglio, int riga);

struct Dati_importazione
{
    int tipo = 0;
    QString sigla{};        // supplier initials, trimmed
    int mmcc = 0, ssss = 0; // the supplier, 0 none
    // The values of new records; empty = not given.
    QString unita_misura{}, aliquota{}, classe_sconto{}, categoria{}, tipo_prod{}, gruppo{};
    QString status[5]{};
    int riga = 0; // the first article's row
};

struct Esito_importazione
{
    int articoli_nuovi = 0, articoli_aggiornati = 0, catalogo_nuovi = 0, catalogo_aggiornati = 0, escluse = 0;
    bool abbandonato = false;
    QString errore{};
};

// The message of a missing code or description mapping; empty when the
// import can go on.
QString Controlla_mappatura(const std::vector<Campo_importazione> &campi, int tipo);
// The question before the run.
QString Domanda_importazione(int tipo, int righe_foglio, int riga);

// Rule 4, into cartella (each copy written aside, then under its name);
// false with the messages of the files missing or not copied. stato (may
// be empty) sees " Annullamento copia in corso ..." when a copy fails.
bool Copie_salvataggio_articoli(const QString &cartella, QStringList &messaggi,
                                const std::function<void(const QString &stato)> &stato = {});

struct Tabelle_importazione
{
    Tabella *articoli = nullptr, *listini = nullptr, *artnote = nullptr; // when articles are touched
    Tabella *artcata = nullptr;                                          // when the catalogue is
};
// The run over the rows (rule 1). passo runs before each row (row, last
// row); false from it ends the run as abandoned. False when nothing could
// be written (locks refused, an error: nothing stays).
bool Importa_articoli(const Tabelle_importazione &t, const Dati_importazione &d, const xlsx::SheetBlock &foglio,
                      const std::vector<Campo_importazione> &campi, Esito_importazione &esito,
                      const std::function<bool(int riga, int ultima)> &passo = {});
// The closing message.
QString Messaggio_importazione(int tipo, const Esito_importazione &esito);

// The indexes of the import's tables rebuilt, each then at its first
// record of order 1 (the catalogue's order 4): before the rows (dopo false:
// the catalogue too; the first failure stops) or after them (the articles,
// the notes packed; a failure does not stop the others). status sees each
// table's text; false with the message of each table that failed.
bool Reindex_importazione(const Tabelle_importazione &t, bool dopo, QStringList &errori,
                          const std::function<void(const QString &stato)> &stato = {});

} // namespace vorn
