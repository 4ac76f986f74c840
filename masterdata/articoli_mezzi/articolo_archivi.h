#pragma once
// The article card's records without widgets: its tables and work copies,
// the load of an article into field texts, the save checks, the save (one
// journaled bracket: all of it reaches the tables or none), the deletion,
// the automatic bar code and the terminal file ARTICOLI.TXT.
//
// Invariants:
//  1. A save takes the side-table locks in one order (ARTALT, ARTCOM,
//     ARTCON, FORNALT, ARTTRA, record 1 of TAB_MAG, CONDVEND) and holds
//     them until it ends; a new code is checked for duplicates again under
//     the TAB_MAG lock, so two workstations cannot add the same code.
//  2. Every record the save changes gets a before-image in the bracket,
//     every record it appends is announced: a failure undoes all of them.
//  3. Field texts are kept as the card shows them: numbers with a decimal
//     comma, dates "dd.mm.yyyy", combos as their stored value.

#include "lib/anagrafiche/codici_barre.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

class Tabella;
class Table;

// The seven side grids, in the order of the save.
enum class Griglia_articolo { Alternativi, Componenti, Confezioni, Fornitori, Traduzioni, Clienti, Aggiuntivi };
inline constexpr int kGriglie_articolo = 7;

struct Descrizione_griglia
{
    Griglia_articolo griglia;
    const char *buffer;  // work copy in Area_comune_2
    const char *tabella; // side table
    const char *campo;   // article field stamped on the rows
    int ordine;          // index order of the side table by article
    const char *extra;   // display field of the work copy (DESC) or ""
    int larghezza_extra;
};
const Descrizione_griglia &Griglia(Griglia_articolo g);

// Options of the card (M_GESART.ini).
struct Opzioni_articolo
{
    bool listini_mod = false, costi_vis = false, costi_mod = false, progre_mod = false, sconti_mod = false;
    bool ean_email = false, seammatt = false, abilita = false, filtri_web = false, qta_campagna = false;
    int listino_base = 0, convendlis = 1, lisbase = 0, liszero = 0, aggdatalisdacos = 0;
    QString lismag;
    QString esclisric;
    QStringList intestazioni_costi; // six captions
    QStringList intestazioni_note;  // seven captions
};
// Reads CONTROLLI/M_GESART.ini (moving GESART.ini there first) with the
// user's section over the common one.
Opzioni_articolo Leggi_opzioni_articolo(const QString &cartella_controlli, const QString &utente);

// Warehouse settings the card uses (first record of TAB_MAG).
struct Impostazioni_magazzino
{
    QString decimali, gruusati, t_scontri, attchpro, barre_pre, barre_aut;
    bool scorporo = false, depositi = false, colori = false, taglie = false, lotti = false, condisfor = false;
    int impmanodo = 0, barre_lun = 0;
    int64_t barre_con = 0;
    // Price list of a component's price (1..7, else 1); cost kind 2 = the
    // component's weighted average cost, else its last cost.
    int listinop = 1, tipocosto = 0;
};
Impostazioni_magazzino Leggi_magazzino(Tabella &tab_mag);

// What the card shows of one article: field texts by field name.
struct Dati_articolo
{
    QHash<QString, QString> articolo; // ARTICOLI
    QHash<QString, QString> listini;  // LISTINI (lists 8..30)
    QHash<QString, QString> note;     // NOTE_A..NOTE_G, NOTE
    QHash<QString, QString> depositi; // QTAn, COLOREn, TAGLIAn
    // ARTDBASE with the packed codes unpacked: FRASI1..7, CONSIGLI1..7, SIMBOLI1..2.
    QHash<QString, QString> dbase;
    QHash<QString, QString> filtri; // FIL_01..FIL_66: "X" or ""
    bool nuovo = true;
    uint32_t rec_articolo = 0, rec_listini = 0, rec_note = 0, rec_depositi = 0, rec_dbase = 0, rec_filtri = 0;
    QString codicebar_caricato, datamod_caricata;
    double costo_caricato = 0;

    QString Codice() const { return articolo.value(QStringLiteral("CODICE")); }
};

class Archivi_articolo
{
public:
    Archivi_articolo();
    ~Archivi_articolo();
    Archivi_articolo(const Archivi_articolo &) = delete;
    Archivi_articolo &operator=(const Archivi_articolo &) = delete;

    // Opens the tables (message shown on failure) and creates the work
    // copies of the grids in Area_comune_2.
    bool Apri();
    void Chiudi();

    Tabella &articoli() { return *m_articoli; }
    Tabella &listini() { return *m_listini; }
    Tabella &note() { return *m_note; }
    Tabella &depositi() { return *m_depositi; }
    Tabella &tab_mag() { return *m_tab_mag; }
    Tabella &dbase() { return *m_dbase; }
    Tabella &filtri() { return *m_filtri; }
    Tabella &fornitor() { return *m_fornitor; }
    Tabella &clienti() { return *m_clienti; }
    Tabella &laterale(Griglia_articolo g) { return *m_laterali[size_t(g)]; }
    Tabella &buffer(Griglia_articolo g) { return *m_buffer[size_t(g)]; }
    // _FORMULA, the rows of the page "prodotto in formula": PRODOTTO C 20,
    // DESC C 90, PESO N 13,3, QTA N 13,3.
    Tabella &formula() { return *m_formula; }
    Tabella *tabella(const QString &nome);
    // Opens another table shared, through the catalogue already open.
    bool Apri_con_catalogo(Tabella &t);

    // Shares ownership with a close handler.
    std::vector<std::shared_ptr<Tabella>> Tutte() const;

    // Loads the article at record `record`; with blocca the record locks of
    // ARTICOLI and its companion records are tried once. False when a lock
    // was refused (the fields are loaded anyway).
    bool Carica(uint32_t record, bool blocca, Dati_articolo &scheda);
    // Empties the work copies and releases every lock.
    void Azzera();
    // Takes the save and delete table locks (waiting in the lock window);
    // false when the user gave up (nothing held then).
    bool Blocca_tabelle();
    void Sblocca_tabelle(bool anche_record);

    // Price lists of the customers of the conditions read by the last load
    // (empty after a failed or no load).
    const std::map<std::pair<int, int>, int> &Listini_caricati() const { return m_listini_caricati; }
    void Dimentica_listini() { m_listini_caricati.clear(); }

    // Totals of the components in the work copy: cost (2 decimals) and
    // quantity (3 decimals) divided by the conversion factor when above 0;
    // `livello` receives the highest level of those lines.
    void Totali_componenti(double fattore, double &costo, double &quantita, int *livello = nullptr) const;

private:
    std::shared_ptr<Tabella> m_tabm2, m_articoli, m_listini, m_note, m_depositi, m_tab_mag, m_clienti, m_fornitor,
        m_dbase, m_filtri, m_formula;
    std::vector<std::shared_ptr<Tabella>> m_laterali, m_buffer;
    std::map<std::pair<int, int>, int> m_listini_caricati;
};

// Columns LISTINO, VARPERC and VARIMP of the customer conditions' work
// copy: the customer's price list (1 when it has none in 1..30) and the
// variation of the condition's net price C (PREZZO less SCONTO1, SCONTO2)
// from the reference net price R: C / R x 100 - 100 when R > C,
// 100 - R / C x 100 when R < C, in money C - R; 0 unless both are above 0.
// True when a row was written.
// noti: price lists of customers already read (by MMCC, SSSS).
using Listini_clienti = std::map<std::pair<int, int>, int>;
bool Variazioni_condizioni(Tabella &buffer, Tabella *clienti, double riferimento,
                           const Listini_clienti *noti = nullptr);

// A quantity through "@ZE 999.999.999,999", trimmed, trailing decimal
// zeros dropped (blank for 0).
QString Quantita_q3(double v);
// The same through any picture with its decimals.
QString Numero_picture(double v, const QString &picture, int decimali);

// Codes packed in one field: each padded to its width, joined by "-".
QString Impacca_codici(const QStringList &codici, int larghezza);
QStringList Spacchetta_codici(const QString &testo, int quanti, int larghezza);

// Save checks that need no question: the first message, the page and the
// field that gets the focus. Empty message = passed.
struct Esito_controllo
{
    QString messaggio, pagina, campo;
    bool Ok() const { return messaggio.isEmpty(); }
};
// Code, description, unit and duplicate (new entry) checks, in the order
// of the save.
Esito_controllo Controlla_articolo(Archivi_articolo &a, const Dati_articolo &s, const Impostazioni_magazzino &m);
// VAT code, amount per point and agent commission checks: after the base
// list question and the custom checks.
Esito_controllo Controlla_vendita(const Dati_articolo &s, const Impostazioni_magazzino &m, bool listini_abilitati);
// Bar-code questions (length, check digit, another article's code); false
// when the user refused one.
bool Domande_codice_barre(Archivi_articolo &a, const Dati_articolo &s, const Impostazioni_magazzino &m);
// Quantity check of the formula (sum of live QTACOM x 1000 a power of ten
// or 0).
bool Formula_componenti_corretta(Tabella &buffer);

// Genera_codice_barre over the articles' bar-code order.
std::optional<Codice_generato> Genera_codice_barre_tabella(const QString &prefisso, int lunghezza, int64_t contatore,
                                                           Tabella &articoli);

// Writes the article, its companion records and the grids. The caller ran
// the checks. The table locks are taken and released here. On success the
// record numbers of the scheda are updated. False: a message was shown and
// nothing was written; *fine_lavoro is set when the warehouse settings could
// not be read again (the card closes). bloccate runs once the locks are
// granted (the card's hourglass comes after the lock windows).
bool Salva_articolo(Archivi_articolo &a, Dati_articolo &s, const Opzioni_articolo &o, bool *fine_lavoro = nullptr,
                    const std::function<void()> &bloccate = {});

// Deletes the loaded article with its side rows (the caller asked the
// confirmation). A component still used in other products' formulas asks
// first, naming them. False: nothing deleted.
bool Elimina_articolo(Archivi_articolo &a, const Dati_articolo &s);
// Stock or movements in the year's progressives.
bool Articolo_movimentato(Tabella &articoli, uint32_t record);
// "prodotto in formula": each formula row naming the code as a component,
// with the product's description and the row's weight % in that formula
// (0 when the formula's quantities add up to 0).
struct Riga_formula
{
    QString prodotto, descrizione;
    double quantita = 0, peso = 0;
};
std::vector<Riga_formula> Prodotti_in_formula(Archivi_articolo &a, const QString &codice);

// ARTICOLI.TXT for the handheld readers: one line per article with a bar
// code of 1 to 13 characters, in record order, CR LF, Windows-1252:
//   columns  1-9   code trimmed, cut or padded with blanks to 9
//   columns 10-22  bar code trimmed, padded with blanks to 13
//   columns 23-    first 45 characters of the description, trimmed
// avanzamento gets the record number and the record count.
std::string Righe_articoli_terminale(Tabella &articoli, const std::function<void(uint32_t, uint32_t)> &avanzamento);
bool Scrivi_file_terminale(const std::string &righe, const QString &file, QString *errore);

} // namespace vorn
