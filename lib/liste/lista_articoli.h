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

// Arguments of the article list (the hook articoli of lib/liste.h).
struct Parametri_lista_articoli
{
    Tabella *listini = nullptr; // side tables of the caller, or null (the form opens its own)
    Tabella *tab_cls = nullptr;
    Tabella *fornitor = nullptr;
    Tabella *artcasf = nullptr;
    Tabella *depositi = nullptr;
    int listino = 1;  // 1..30
    int deposito = 0; // 1..32, 0 none
    bool scelta_multipla = false;
    bool senza_controlli = false;
    QString modo_selezione; // "C", "S" or ""
    // Filled by the form: the codes of the multiple selection (each padded to
    // 20 and followed by "||") and their records (six digits and "||").
    QString codici_scelti;
    QString record_scelti;
};

// The rule an article breaks, with the table on it: 0 none, 1 blocked
// (STATUSD "BL"), 2 deactivated (ATTIVO 1), 3 outside the selection mode.
// Only the rules asked are tested.
enum Regola_articolo { ART_SELEZIONABILE = 0, ART_BLOCCATO = 1, ART_DISATTIVATO = 2, ART_FUORI_MODO = 3 };
std::vector<int> Regole_violate(const Tabella &articoli, bool stato, const QString &modo_selezione);

// Finds or lets the user choose an article. Result: the record chosen with
// the table on it, its negative when further chosen codes went to the
// clipboard, 0 when nothing (the table back on its order and record).
int Apri_lista_articoli(Tabella &articoli, Tabella *listini, Tabella *tab_cls, Tabella *fornitor, Tabella *artcasf,
                        const QString &codice, const QString &caratteri, int ordine, int tipo_chiave,
                        const QString &sostituti, int listino, Tabella *artcata, const QString &non_usato,
                        bool mostra_sempre, bool senza_controlli, int deposito, Tabella *depositi, bool scelta_multipla,
                        int record, Tabella *artagg, const QString &modo_selezione);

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
// scoped on the article's rows.
struct Parametri_lista_alternativi
{
    Tabella *artalt = nullptr;
    Tabella *articoli = nullptr;
    Tabella *listini = nullptr;
    Tabella *tab_cls = nullptr;
    Tabella *fornitor = nullptr;
    Tabella *artcasf = nullptr;
    int listino = 1;
};

// The ARTALT row chosen among the article's alternatives, codice then
// holding its CODICEALT (upper case), or 0 with codice empty. The article
// table is back on its order and record.
int Apri_lista_alternativi(Tabella &articoli, Tabella *listini, Tabella *tab_cls, Tabella *fornitor, Tabella *artcasf,
                           QString &codice, int listino);

// Supplier catalogue and notes --------------------------------------------

// The article for a catalogue item (found by code, EAN or substitute code,
// or chosen in the catalogue list), created from the item on request.
// Result: its record with ARTICOLI on it, or 0.
int Cerca_articolo_catalogo(Tabella *artcata, Tabella &articoli, Tabella *tab_mag, Tabella *artagg, bool non_usato,
                            bool codice_dato, const QString &codice);

// Lines of the notes of an article (NOTE_A..NOTE_G, then the memo), blank
// ones left out; false when the table cannot be read.
bool Righe_note_articolo(const QString &codice, Tabella &artnote, QStringList &righe);
// Shows the notes of an article in the information window.
void Mostra_note_articolo(const QString &codice, Tabella *artnote);

} // namespace vorn
