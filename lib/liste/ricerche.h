#pragma once
// Code lookups without a list, as the document rules use them: VAT codes,
// discount classes and articles by code.

#include <QString>

namespace vorn {

class Tabella;

// TAB_IVA, first order, code padded to 4. A negative rate counts as missing.
// With a table the table stays on the record found; without one TAB_IVA is
// opened through the catalogue and closed again. Record number or 0.
int Cerca_codice_iva(const QString &codice, Tabella *tab_iva);

// A discount class's sale discounts for one price list.
struct Sconti_classe
{
    QString classe;
    int listino = 1;            // 1..30
    bool solo_attive = true;    // an inactive class (ATTIVA "N") gives none
    Tabella *tab_cls = nullptr; // null: TAB_CLS opened through the catalogue and closed again
    // Results: 0 unless the class is read.
    double sconto1 = 0, sconto2 = 0, sconto3 = 0;
};

// TAB_CLS, first order, class padded to 5: record number (0 when missing,
// inactive with solo_attive, empty or list out of range) and the class's
// three sale discounts of the list.
int Leggi_sconti_classe(Sconti_classe &sconti);

// ARTICOLI by its code (first order, padded to 20): record number or 0; the
// table stays on the record found.
int Trova_articolo(const QString &codice, Tabella &articoli);

// A miscellaneous article sought, and what was found of it.
struct Articolo_vario_cercato
{
    QString codice;
    int ordine = 1;               // 1 by code (padded to 20), 2 by description (padded to 90)
    Tabella *artvar = nullptr;    // null: ARTVAR opened through the catalogue and closed again
    bool rileggi = true;          // refresh the table and set its order first (always on an own table)
    bool controlla_stato = false; // a blocked ("BL") or deactivated code is refused
    bool messaggi = false;        // the refusal with its message
    bool lista = false;           // chosen in the list "Articoli Vari", opened near the code
    // Results, cleared on entry: the code trimmed and upper case.
    QString codice_trovato{}, descrizione{};
};

// ARTVAR by code or description, silently or in its list; a blocked or
// deactivated code is refused (both messages may show). The table stays
// where the search ended. Record number or 0.
int Cerca_articolo_vario(Articolo_vario_cercato &cercato);

} // namespace vorn
