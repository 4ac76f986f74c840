#pragma once
// The hooks through which the shared library reaches the forms of the
// folders above it (a module of lib never includes a form): one registry,
// reached through Ganci_lib(), filled once at start-up by the program
// (app/ganci_programma.h) and, in the tests, by the shared fixture of each
// test executable with the forms it links.
//
// A hook not installed behaves as the library alone: a list counts as Esc,
// the cash dialog as cancelled, the picture viewer is a plain window, the
// browser is the desktop's, the lock window the library's own Qt window.

#include "lib/ganci_liste_documenti.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;
class Finestra_blocco;
struct Parametri_lista;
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
struct Parametri_lista_codici;
struct Dati_pagamento_cassa;
struct Riepilogo_totali;

// The lookup lists as their openers see them (lib/liste/liste.h and the
// openers beside each pack). A list shows its form over the table as the
// opener left it (the form's starting record is the table's current
// record) and returns the record the user chose with the table on it, or 0
// after Esc.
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
    // Shows the computed article statistics (lib/statistiche/statistica_articolo.h).
    std::function<void(const Statistica_articolo &statistica)> statistica_articolo;
    // Price lists window: the row chosen (from 0), -1 after Esc.
    std::function<int(const std::vector<Riga_listino> &righe)> listini;
    std::function<void(Parametri_lista_lavagna &parametri)> lavagna;
};

// The document lists, one per kind (the contract in lib/ganci_liste_documenti.h).
struct Ganci_liste_documenti
{
    std::array<Gancio_lista_documenti, kListe_documenti> per_tipo;

    Gancio_lista_documenti &operator[](Lista_documenti tipo) { return per_tipo[size_t(tipo)]; }
    const Gancio_lista_documenti &operator[](Lista_documenti tipo) const { return per_tipo[size_t(tipo)]; }
};

struct Ganci_libreria
{
    Ganci_liste liste;
    Ganci_liste_documenti liste_documenti;
    // The accounts list (lib/liste/conti.h): the record chosen in the
    // table it leaves in Parametri_lista_codici::corrente, or 0.
    std::function<int(Parametri_lista_codici &parametri)> lista_codici_contabili;
    // The receipt payment dialog (lib/documenti/dialoghi_documenti.h):
    // shown modally on the values, it leaves the operator's choices in them.
    std::function<void(Dati_pagamento_cassa &dati)> dialogo_cassa;
    // The totals window of the documents (lib/interfaccia/riepilogo_totali.h).
    std::function<void(const Riepilogo_totali &riepilogo)> riepilogo_totali;
    // The picture window: shows a file modally under a caption.
    std::function<void(const QString &file, const QString &titolo)> visore_immagini;
    // The browser form (a fresh one each call) on an address; with
    // stili_fattura the address is an e-invoice shown through its style sheet.
    std::function<void(const QString &indirizzo, bool stili_fattura)> browser;
    // Makes the lock window of the waits (lib/interfaccia/blocchi.h); null
    // when it cannot be made.
    std::function<std::unique_ptr<Finestra_blocco>()> finestra_blocco;
    // A customer's packaging sold through the main menu: the invoice items
    // to a new invoice of the invoice form, then the movement items to a
    // new sale of the packaging-movement form (each form refuses, shown,
    // while it edits another document). False, with nothing done, unless
    // the user may open both forms; with both texts empty only that check.
    std::function<bool(int mmcc, int ssss, const QString &fattura, const QString &movimento)> vendita_imballi;
    // A stored document handed to its form for change (the main menu's
    // form, one instance), loaded there under its record lock as the
    // form's own number lookup loads it; the form refuses (shown) while it
    // is changing another one. False when no form takes that kind or the
    // user may not open it. Reached through Apri_documento_in_modifica.
    std::function<bool(Lista_documenti tipo, uint32_t record)> apri_documento;
};

// The program-wide registry.
Ganci_libreria &Ganci_lib();

// The hooks of a registry that are empty, by name ("liste.clienti",
// "liste_documenti.TFM_LISTADOCDDT", "browser"...), in declaration order.
QStringList Ganci_mancanti(const Ganci_libreria &ganci);

} // namespace vorn
