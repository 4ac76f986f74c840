#pragma once
// Article code resolution: what the user typed (code, description, supplier's
// code, EAN code, substitute code or additional code) turned into an article
// record, with the choice among articles that share a value.

#include <QString>

namespace vorn {

class Tabella;

// Index orders of ARTICOLI.
enum : int {
    ART_CODICE = 1,
    ART_DESC = 2,
    ART_COD_FORNITORE = 3,
    ART_UBICAZIONE = 4,
    ART_GRUPPO = 5,
    ART_CODICEBAR = 6,
    ART_CODICESOS = 7
};

// Seek key of an ARTICOLI order: the text padded to 90 (order 2), 10
// (order 5) or 20.
QString Chiave_articolo(const QString &testo, int ordine);

// What Trova_articolo looks for, and what it found.
struct Articolo_cercato
{
    QString testo{};             // as typed (a code, a description...)
    QString caratteri{};         // stripped from a code of order 1
    int ordine = ART_CODICE;     // the first key tried
    Tabella *articoli = nullptr; // null: ARTICOLI is opened here and closed again
    bool ripristina = false;     // the caller's table gets back its order and record
    bool vuoto_nessuno = true;   // an empty text finds nothing at once
    bool imposta_ordine = true;  // the caller's table is set to the order before the first seek
    // When the first key finds nothing, the other codes and then artagg
    // (caller's table only) are tried.
    bool altre_chiavi = true;
    Tabella *artagg = nullptr;
    bool scegli_aggiuntivi = true; // the user chooses among articles sharing an additional code
    QString fornitore{};           // non-empty: only articles with that ZFORN
    // Results: cleared on entry, filled on success.
    QString codice{}, descrizione{};
};

// The article record for what was typed, 0 when none.
int Trova_articolo(Articolo_cercato &cercato);

// Arguments of the choice list among the rows sharing a code (the hook
// codici_aggiuntivi of lib/ganci.h). The opener scopes `cercata` on the code
// before the hook and clears the scope after it.
struct Parametri_codici_aggiuntivi
{
    Tabella *cercata = nullptr;  // ARTAGG, or ARTICOLI itself
    Tabella *articoli = nullptr; // for the description and supplier columns
    QString campo;               // field of the first column ("CODAGG", "CODICEBAR" ...)
    int ordine = 0;              // index order of that field in `cercata`
    QString codice;              // trimmed, upper case
    bool abbandonata = false;    // set by the form when the user leaves with Esc
};

// Record chosen in `cercata` (the table on it), -1000 when the user left
// with Esc (or no list is installed), 0 otherwise. The article table gets
// back its order and record.
int Apri_lista_codici_aggiuntivi(Tabella &cercata, Tabella &articoli, const QString &codice, const QString &campo,
                                 int ordine);

} // namespace vorn
