#pragma once
// A production sheet (PRODUZIO with its lines in PRODUMOV): the product's
// one-level bill of materials exploded into component lines, costed on one
// of five bases, confirmed into a load movement of the product and an
// unload movement of its components, re-confirmed (the stored movements
// reversed and posted again) and deleted, each in one posting bracket.
//
// Invariants:
//   1. The totals are the sums over the active lines (not eliminated).
//   2. Every write of a confirmation or deletion - the counters N_PRODUZ
//      and N_REGISTRA, the header, the lines, the reversal of the stored
//      movements and the new ones - is in one bracket: a kill at any write
//      is undone whole by the next start's recovery.
//   3. Locks (taken before the bracket, in the global order of
//      registrazione.h): the loaded sheet's PRODUZIO record (held from the
//      load, no wait) or PRODUZIO whole for a new one, PRODUMOV whole,
//      MOVMAG and MOVDET whole, TAB_MAG record 1, the ARTICOLI records of
//      the product, of the lines and of the stored movements' lines. A typed
//      number and a loaded sheet are checked again under them.
//   4. The stored movements are reversed with their stored numbers, date
//      and causals; a stored movement that cannot be reversed (its causal
//      changed or no longer fit) refuses the deletion.

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;

// Cost bases (TIPOVAL, CB_COSTO).
enum Base_costo_scheda : int {
    Costo_ultimo = 0,
    Costo_medio = 1,
    Costo_vecchio = 2,
    Costo_ordinato = 3,
    Costo_distinta = 4
};

struct Riga_scheda_produzione
{
    QString codice, descrizione, gruppo, aliquota, um, classe;
    double qta = 0;    // per unit of product, as in the bill
    double qtaocc = 0; // for the whole run
    double costo = 0, totcos = 0, peso = 0;
    double costo_ult = 0, cos_med_po = 0, costocom = 0, costo_ord = 0, costo_old = 0;
    double tcult = 0, tcmed = 0, tccom = 0, tcord = 0, tcold = 0;
    double qtadis = 0, scorta = 0, qtadif = 0;
    QString check; // "*" short, "S" below minimum after use, blank enough
    uint32_t recart = 0;
    uint32_t punta = 0; // PRODUMOV record it was loaded from
    bool eliminato = false;

    bool Attiva() const { return !eliminato; }
    bool Descrittiva() const { return codice == u".3"; }
    // A line typed blank (neither code nor description): never saved.
    bool Vuota() const { return codice.isEmpty() && descrizione.isEmpty(); }
};

// The stock mark of a line: stock s, minimum m, required r.
QString Segno_giacenza(double s, double m, double r);
// The cost-basis column of a line.
double Costo_di_base(const Riga_scheda_produzione &r, int base);

class Scheda_produzione
{
public:
    Scheda_produzione();
    ~Scheda_produzione();
    Scheda_produzione(const Scheda_produzione &) = delete;
    Scheda_produzione &operator=(const Scheda_produzione &) = delete;

    // Opens the tables and reads the settings and causals (their messages
    // shown when messaggi). False: shown.
    bool Apri(bool messaggi = true);
    // A new sheet: the loaded one's lock released, everything cleared.
    void Nuova();

    // Header.
    int numero = 0; // typed, or 0 for the next free one
    QDate data;
    QString sigla;
    double quantita = 0; // production quantity
    int base = Costo_ultimo;
    double qtauti = 0;
    std::array<QString, 12> mezzi;
    std::array<QString, 3> note;
    QString addcon, addpro;
    bool chiusa = false;
    int deposito_carico = 0, deposito_scarico = 0; // 1..32, 0 none
    int commessa = 0;                              // job of the movements, 0 none

    // Product.
    QString prodotto, descrizione_prodotto, gruppo_prodotto, aliquota_prodotto, um_prodotto, classe_prodotto;
    uint32_t record_prodotto = 0;
    double fattore = 0;

    std::vector<Riga_scheda_produzione> righe;
    double totale_costo = 0, totale_quantita = 0;
    bool condisfor = false; // weights as shares of cost
    int causale_carico = 0, causale_scarico = 0;
    bool depositi = false;

    bool Caricata() const;
    bool Abilitata() const; // a new sheet, or a loaded one after "Abilita"
    void Abilita();
    // Where the last failure wants the focus ("ED_PRODOTTO", "AE_NUMERO", ...).
    QString campo_errore;

    // Chooses the product by its ARTICOLI record (0 clears); false for a
    // non-composite article (shown).
    bool Scegli_prodotto(uint32_t record);
    // The one-level explosion of the product's bill (alternatives offered
    // through the question service). False: a precondition failed (shown).
    bool Esplodi();
    // Another production quantity: every active line's total again.
    void Ricalcola_quantita(double nuova);
    // The production quantity set to the lines' total (the formula check):
    // the lines keep their quantities.
    void Quantita_da_righe(double totale);
    // Another cost basis for every line.
    void Applica_base(int nuova);
    void Calcola_pesi();
    // The product's unit cost (4 decimals), 0 when the divisor is 0.
    double Costo_unitario() const;
    // Sums the active lines again (invariant 1).
    void Ricalcola_totali();

    // The grid's line rules; each keeps invariant 1 and the weights.
    // A blank line before line i (appended when i is past the last).
    void Inserisci_riga(size_t i);
    // Line i removed for good (a stored one is deleted by the next save).
    void Rimuovi_riga(size_t i);
    // Line i made descriptive (".3"): blanked but for its description when
    // its code changes.
    void Riga_descrittiva(size_t i);
    // The article of ARTICOLI record rec on line i: quantities and weight
    // kept, costs, stock and mark from the article; the sheet's own product
    // is refused (false, shown).
    bool Articolo_riga(size_t i, uint32_t rec);
    // The first alternative of an article that exists in ARTICOLI.
    struct Alternativo
    {
        QString codice, descrizione;
        double giacenza = 0, scorta = 0;
    };
    bool Primo_alternativo(const QString &codice, Alternativo &alt);

    // Loads a stored sheet under its record lock, waited for in the lock
    // window (given up: nothing loaded). Cost columns filled from the
    // articles as for a new sheet.
    bool Carica(int numero_scheda, const QDate &data_scheda);

    // F10: checks, locks, one bracket. aggiornamento: told the number once
    // it is known, before the writes of a new or enabled sheet. False: shown
    // (nothing written).
    bool Conferma(const std::function<void(int numero)> &aggiornamento = {});
    // F3 on a loaded sheet with QTAUTI 0. False: refused or failed (shown).
    // confermata runs once the user said Yes, before the locks.
    bool Elimina(const std::function<void()> &confermata = {});

    // What the last confirmation wrote.
    int64_t movimento_carico = 0, movimento_scarico = 0;
    int numero_salvato = 0;

    struct Impl;

private:
    // The product's fields from ARTICOLI record (ARTICOLI left on it).
    void Leggi_prodotto(uint32_t record);
    std::unique_ptr<Impl> d;
};

} // namespace vorn
