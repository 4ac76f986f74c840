#pragma once
// Article lookup: the opener of the article list (search of the typed text
// on the article keys, additional codes and the supplier catalogue, the
// rules that make an article unselectable, the list, the substitute chain
// and the clipboard of further chosen codes), the alternatives list, the
// substitute chain list, the supplier catalogue search and the article
// notes window.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

// What a caller asks of the article list (Apri_lista_articoli) and what
// the list form receives (the hook articoli of lib/ganci.h).
struct Parametri_lista_articoli
{
    // The search before the list (the opener's).
    QString codice = {};        // the typed text
    QString caratteri = {};     // characters cleaned out of a typed code (order 1)
    int ordine = 1;             // ARTICOLI order of the search (lib/anagrafiche/trova_articolo.h)
    int tipo_chiave = 0;        // 2 supplier's code, 3 EAN code, 4 every code in turn
    int record = 0;             // above 0: the article itself, no search
    Tabella *artagg = nullptr;  // additional codes tried when nothing was found
    Tabella *artcata = nullptr; // supplier catalogue tried last (order 1)
    bool mostra_sempre = false; // the list even after a hit
    bool sostituti = false;     // the substitute chain after the choice
    // The list.
    Tabella *listini = nullptr; // side tables of the caller, or null (the form opens its own)
    Tabella *tab_cls = nullptr;
    Tabella *fornitor = nullptr;
    Tabella *artcasf = nullptr;
    Tabella *depositi = nullptr;
    int listino = 1;  // 1..30
    int deposito = 0; // 1..32, 0 none
    bool scelta_multipla = false;
    bool senza_controlli = false;
    QString modo_selezione = {}; // "C", "S" or ""
    // Filled by the form: the codes of the multiple selection (each padded to
    // 20 and followed by "||") and their records (six digits and "||").
    QString codici_scelti = {};
    QString record_scelti = {};
};

// The rule an article breaks, with the table on it: 0 none, 1 blocked
// (STATUSD "BL"), 2 deactivated (ATTIVO 1), 3 outside the selection mode.
// Only the rules asked are tested.
enum Regola_articolo { ART_SELEZIONABILE = 0, ART_BLOCCATO = 1, ART_DISATTIVATO = 2, ART_FUORI_MODO = 3 };
std::vector<int> Regole_violate(const Tabella &articoli, bool stato, const QString &modo_selezione);

// Finds or lets the user choose an article. Result: the record chosen with
// the table on it, its negative when further chosen codes went to the
// clipboard, 0 when nothing (the table back on its order and record).
int Apri_lista_articoli(Tabella &articoli, Parametri_lista_articoli richiesta);

// The articles list "Articoli" of the bill-of-materials forms, from where
// articoli stands in the order per_descrizione says: code, description,
// location, supplier's code (by description: description, code, supplier's
// code, location). True: chosen, articoli on it.
bool Lista_articoli_distinta(Tabella &articoli, bool per_descrizione);

// The short list "Articoli" (code and description) opened at the code
// typed; the code chosen, upper case, else none.
QString Articolo_dalla_lista(Tabella &articoli, const QString &digitato);

// The clipboard lines of a multiple selection (code padded to 20, a tab,
// "0,000", CR LF), leaving out blank codes and the record chosen.
QString Righe_scelta_multipla(const QString &codici, const QString &record, uint32_t scelto);

// Substitute chain ----------------------------------------------------------

struct Riga_sostituto
{
    QString segno; // "Prec", "SEL", "*", "-->"
    QString codice;
    QString desc;
    double giacenza = 0;
    double prezzo = 0;
    uint32_t record = 0;
};

// Arguments of the substitute list (the hook sostituti).
struct Parametri_lista_sostituti
{
    std::vector<Riga_sostituto> righe;
    int riga_iniziale = 0; // the start article's row
    bool giacenza = true;  // stock shown (not for the catalogue)
};

// The chain through CODICESOS around the start record, oldest first; an
// empty list when the start has no substitute or the chain loops back to it.
std::vector<Riga_sostituto> Catena_sostituti(Tabella &tabella, uint32_t iniziale, bool catalogo, int &riga_iniziale);

// The record chosen in the chain (the start itself when its row is picked),
// 0 when there is no chain of two or more or the user left with Esc. The
// table is back on the start record in the order given.
int Apri_lista_sostituti(Tabella &tabella, uint32_t iniziale, int ordine, int non_usato = 0);

// Alternatives ------------------------------------------------------------

// Arguments of the alternatives list (the hook alternativi); artalt is
// opened and scoped on the article's rows by the opener.
struct Parametri_lista_alternativi
{
    Tabella *artalt = nullptr;
    Tabella *articoli = nullptr; // the caller's ARTICOLI (required)
    Tabella *listini = nullptr;
    Tabella *tab_cls = nullptr;
    Tabella *fornitor = nullptr;
    Tabella *artcasf = nullptr;
    int listino = 1;
};

// The ARTALT row chosen among the alternatives of the article codice,
// codice then holding its CODICEALT (upper case), or 0 with codice empty.
// The article table is back on its order and record.
int Apri_lista_alternativi(Parametri_lista_alternativi richiesta, QString &codice);

// Supplier catalogue and notes --------------------------------------------

// Which catalogue item to turn into an article.
struct Richiesta_articolo_catalogo
{
    Tabella *artcata = nullptr; // the caller's catalogue, or null (opened here)
    Tabella *tab_mag = nullptr; // likewise
    Tabella *artagg = nullptr;  // additional codes for the article search, or null
    bool codice_dato = false;   // the item of codice; else the one chosen in the catalogue list
    QString codice = {};        // its code, EAN or substitute code
};

// The article for a catalogue item (found by code, EAN or substitute code,
// or chosen in the catalogue list), created from the item on request.
// Result: its record with ARTICOLI on it, or 0.
int Cerca_articolo_catalogo(Tabella &articoli, const Richiesta_articolo_catalogo &richiesta);

// Lines of the notes of an article (NOTE_A..NOTE_G, then the memo), blank
// ones left out; false when the table cannot be read.
bool Righe_note_articolo(const QString &codice, Tabella &artnote, QStringList &righe);
// Shows the notes of an article in the information window.
void Mostra_note_articolo(const QString &codice, Tabella *artnote);

} // namespace vorn
