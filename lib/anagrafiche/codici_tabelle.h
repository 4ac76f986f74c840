#pragma once
// Lookups of the small code tables behind the code fields of the forms.
//
// Without the list a lookup seeks the typed code (trimmed, upper case,
// padded to the key width; numbers right-aligned) and accepts the record
// whose code equals it; with the list it soft-seeks the code as typed (the
// first record when nothing is reached) and opens the generic list there.
// Result: the record number, with codice_trovato (trimmed, upper case) and
// descrizione (trailing blanks removed) set; 0 and empty texts otherwise.
// A caller's table is left in the lookup's order on the record where the
// search ended; without a table the lookup opens its own for the call. An
// engine filter set by a lookup is cleared before it returns.
//
// Lookups whose code is the record number itself (payment terms, zones,
// regions, carriers, causals, agents): a number designates an entry when
// Go lands on it, it lies in 1..RecCount and the record is not deleted.

#include <QString>

#include <vector>

namespace vorn {

class Tabella;
struct Colonna_lista_generica;

// A lookup by a text code: what it takes and what it found. Each lookup
// reads codice, lista and tabella, and the other fields its comment names.
struct Codice_cercato
{
    QString codice{};                     // as typed
    bool lista = false;                   // choose in the list
    Tabella *tabella = nullptr;           // the caller's table; none: one of its own for the call
    int ordine = 1;                       // 1 by code, 2 by description
    bool rileggi = true;                  // refresh and set the order first (a table of its own always is)
    QString filtro_xbase{}, filtro_sql{}; // the entries that may be accepted
    bool segna_mancante = false;          // a code not found without the list: "*** inesistente ***" as description
    bool controlla_prima = false;         // with the list, a code accepted without it does not open it
    bool esenzione = false;               // the list "Esenzione Iva" (code and exemption text)
    QString tipo{};                       // "" any; else only codes of that kind or of no kind
    QString titolo{};                     // the list's caption ("" the lookup's own)
    // The list's columns (none: the lookup's own).
    const std::vector<Colonna_lista_generica> *colonne = nullptr;
    // Results
    QString descrizione{};
    QString codice_trovato{};
    QString regione{}; // Cerca_provincia (its city is the description)
};

// titolo: the list's caption ("" its own, "Status/Categoria"); colonne:
// the list's columns (none: its own).
int Cerca_status_clifor(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista,
                        Tabella *tabella, const QString &titolo = {},
                        const std::vector<Colonna_lista_generica> *colonne = nullptr);
// Rate not negative and the xBase filter met. Reads the filters,
// segna_mancante, controlla_prima, esenzione (that list opens on the typed
// code, the other on the first record), titolo and colonne.
int Cerca_codice_iva(Codice_cercato &cercato);
int Cerca_codice_iso(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista,
                     Tabella *tabella);

// A town sought by its name, and what was found of it.
struct Comune_cercato
{
    QString comune;             // as typed
    QString provincia{};        // resolves a town shared by two provinces (required then)
    bool lista = false;         // choose in the list
    Tabella *tabella = nullptr; // the caller's table; none: one of its own for the call
    QString titolo{};           // the list's caption ("" the lookup's own)
    const std::vector<Colonna_lista_generica> *colonne = nullptr; // the list's columns (none: its own)
    // Results
    QString comune_trovato{}, provincia_trovata{}, codice_comune{};
};
int Cerca_comune(Comune_cercato &cercato);

// Reads rileggi; gives the region too.
int Cerca_provincia(Codice_cercato &cercato);
int Cerca_gruppo(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella,
                 int ordine);
// Reads ordine, titolo and colonne.
int Cerca_gruppo(Codice_cercato &cercato);
// colonne: the list's columns (none: its own).
int Cerca_commessa(int codice, QString &descrizione, int &codice_trovato, bool lista, Tabella *tabella,
                   const std::vector<Colonna_lista_generica> *colonne = nullptr);
int Cerca_personale(int codice, QString &descrizione, int &codice_trovato, bool lista, Tabella *tabella);
int Cerca_sottocommessa(int codice, QString &descrizione, int &codice_trovato, bool lista, Tabella *tabella);
int Cerca_classe(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella);
// Reads segna_mancante, tipo, titolo and colonne.
int Cerca_status_articolo(Codice_cercato &cercato);
int Cerca_tipo_prodotto(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista,
                        Tabella *tabella, bool segna_mancante);
// Reads segna_mancante, titolo and colonne.
int Cerca_tipo_prodotto(Codice_cercato &cercato);
// titolo: the list's caption ("" its own).
int Cerca_sigla_fornitore(const QString &codice, QString &fornitore, QString &sigla, bool lista, Tabella *tabella,
                          const QString &titolo = {});
// solo_attive: ATTIVA must be "S" (blank refuses).
int Cerca_classe_sconto(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista,
                        bool solo_attive, Tabella *tabella);
int Cerca_nazione(const QString &codice, QString &descrizione, QString &codice_trovato, int ordine, bool lista,
                  Tabella *tabella);
// Reads the filters, titolo and colonne.
int Cerca_tipo_pagamento_cassa(Codice_cercato &cercato);
int Cerca_lingua(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella);
// Read ordine (2 by name, any other by code) and rileggi.
int Cerca_truccatore(Codice_cercato &cercato);
int Cerca_imballo(Codice_cercato &cercato);
int Cerca_lavagna(const QString &codice, QString &descrizione, QString &codice_trovato, bool lista, Tabella *tabella);

// A customer's other destination sought.
struct Destinazione_cercata
{
    int mmcc = 0, ssss = 0;     // the customer
    QString indirizzo{};        // INDIR_CONS as typed
    int numero = 0;             // or its ID_NUM
    bool lista = false;         // choose among the customer's destinations
    Tabella *tabella = nullptr; // the caller's table; none: one of its own for the call
    bool rileggi = true;        // refresh and set the order first
};
// By address or number; the table stays on the record found (the caller
// reads its fields).
int Cerca_destinazione(const Destinazione_cercata &cercata);

// Record-number codes ---------------------------------------------------

// Whether number n designates an entry of the table (the table is left on it).
bool Record_valido(Tabella &tabella, int n);

// A lookup by record number: what it takes and what it found.
struct Numero_cercato
{
    int numero = 0;
    bool lista = false;                   // choose in the list
    Tabella *tabella = nullptr;           // the caller's table; none: one of its own for the call
    QString filtro_xbase{}, filtro_sql{}; // the entries that may be accepted
    bool rileggi = true;                  // refresh the table first
    const std::vector<Colonna_lista_generica> *colonne = nullptr; // the list's columns (none: its own)
    // Results
    QString descrizione{};
    int numero_trovato = 0;
};

int Cerca_pagamento(Numero_cercato &cercato);
int Cerca_zona(int numero, QString &descrizione, int &numero_trovato, bool lista, Tabella *tabella);
int Cerca_regione(int numero, QString &descrizione, int &numero_trovato, bool lista, Tabella *tabella);
int Cerca_vettore(int numero, QString &descrizione, int &numero_trovato, bool lista, Tabella *tabella, bool rileggi);
// A stock causal is picked in the list only when its CODICE is its record
// number. larghezza: the width of the list's "Descrizione" (0: the list's
// own, 400).
int Cerca_causale(int numero, QString &descrizione, bool lista, Tabella *tabella, const QString &filtro_xbase,
                  const QString &filtro_sql, int larghezza = 0);
int Cerca_causale_contabile(Numero_cercato &cercato);

// An agent sought by number, or by name.
struct Agente_cercato
{
    int numero = 0;
    QString nome{};             // with per_nome the name sought; result: the agent's name
    bool lista = false;         // choose in the list
    Tabella *tabella = nullptr; // the caller's table; none: one of its own for the call
    bool per_nome = false;
    bool rileggi = true;      // refresh the table first
    bool solo_attivi = false; // leaves out ATTIVO 1
    bool avvisa = false;      // warns when an inactive agent is returned
};
int Cerca_agente(Agente_cercato &cercato);

} // namespace vorn
