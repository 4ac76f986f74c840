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

// TAB_CLS, first order, class padded to 5, for a price list 1..30: record
// number (0 when missing, inactive with solo_attive, empty or list out of
// range) and the class's three sale discounts of the list.
int Leggi_sconti_classe(const QString &classe, int listino, double &sconto1, double &sconto2, double &sconto3,
                        bool solo_attive, Tabella *tab_cls);

// ARTICOLI by its code (first order, padded to 20): record number or 0; the
// table stays on the record found.
int Trova_articolo(const QString &codice, Tabella &articoli);

// ARTVAR by code (ordine 1, padded to 20) or description (ordine 2, padded
// to 90). controlla_stato refuses a blocked ("BL") or deactivated code, with
// its message when messaggi. On success codice_trovato (trimmed, upper case)
// and descrizione are set and the table stays on the record; without a
// table ARTVAR is opened through the catalogue and closed again. Record
// number or 0.
int Cerca_articolo_vario(const QString &codice, QString &descrizione, QString &codice_trovato, bool messaggi,
                         bool controlla_stato, bool rileggi, int ordine, Tabella *artvar);

} // namespace vorn
