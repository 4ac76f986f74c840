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

// The article record for what was typed, 0 when none. codice and
// descrizione are cleared on entry and filled on success (they may be the
// same variable, also the same as testo). articoli null: ARTICOLI is opened
// here and closed again. With ripristina the caller's table gets back its
// order and record. vuoto_nessuno: an empty text finds nothing at once.
// imposta_ordine: the caller's table is set to the order before the first
// seek. altre_chiavi: when the first key finds nothing, the other codes and
// then artagg (caller's table only) are tried; scegli_aggiuntivi lets the
// user choose among articles sharing an additional code. A non-empty
// fornitore accepts only articles with that ZFORN.
int Trova_articolo(const QString &testo, const QString &caratteri, int ordine, QString &codice, QString &descrizione,
                   Tabella *articoli, bool ripristina, bool vuoto_nessuno, bool imposta_ordine, bool altre_chiavi,
                   Tabella *artagg, bool scegli_aggiuntivi, const QString &fornitore);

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
