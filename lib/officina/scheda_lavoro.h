#pragma once
// A workshop job sheet while it is entered, loaded, changed, saved or
// deleted: the header (OFFICINA), the line buffer _OFFMOV (every OFFMOV
// field plus the work fields, PUNTA and ELIMINATO), the labour-time buffer
// _OFFTEM (every OFFTEMPO field, NOMINATIVO, PUNTA, ELIMINATO), the running
// totals, and the save and deletion:
//
//   check -> locks -> number -> write in one bracket -> release -> file line
//
// Invariants:
//   1. A loaded sheet keeps its OFFICINA record locked (one attempt, no
//      wait) until the next sheet or the close. A sheet another workstation
//      holds loads read-only: it is neither saved nor deleted, and its state
//      text reads " NON MODIFICABILE - Scheda n° ...".
//   2. Nothing is written to OFFICINA, OFFMOV, OFFTEMPO, ARTICOLI or TAB_MAG
//      before every check has passed and every lock is held. Under the locks
//      the stored header is read again: a sheet deleted, renumbered or
//      invoiced since the load is refused.
//   3. A number, typed or automatic, is checked under the lock of the
//      counter's record (TAB_MAG record 1) against every stored sheet of any
//      date; LAVORAZION moves only for an automatic number, inside the
//      bracket (Scrivi_contatore).
//   4. ARTICOLI.IMPE_PROD holds the article quantities of the stored lines of
//      every sheet whose stored state commits (Stato_impegna_officina: open
//      unless "S" or "F", a blank or unknown state counting as open). A save
//      takes the stored lines out by the state stored before it and puts
//      the lines stored after it in by the state it writes; a deletion takes
//      them out by the stored state. So no quantity is counted twice.
//   5. A stored line or time is rewritten only where its record is still
//      live and carries this sheet's key; otherwise the row is appended.
//      The deletion removes every stored line and time of the sheet, loaded
//      or not.
//   6. Every write runs inside one Registrazione bracket: a workstation that
//      dies in it leaves a journal the next start undoes, counters included.
//
// Lock order (registrazione.h L1, one Blocchi_documento set): ARTICOLI
// records of the stored and new article lines < OFFICINA record of a loaded
// sheet < OFFMOV whole < OFFTEMPO whole < TAB_MAG record 1 (new sheet). The
// other writers of these tables agree: the invoice and the stock movement
// that take a sheet lock ARTICOLI records and the OFFICINA record in one set
// of their own; the coupon save, ARTICOLI records and TAB_MAG record 1. A new
// sheet does not lock OFFICINA whole, which would wait on every sheet loaded
// on another workstation; the counter's record serialises the numbering.
//
// The routines show their messages through the message services and return
// false; campo_errore names the control the form should focus.

#include "lib/documenti/documento_cliente.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace vorn {

class Tabella;

// numero (typed, 0 for the next free one), data, sigla, customer, payment,
// list and discounts are the customer document's.
struct Testata_scheda_lavoro : Testata_cliente
{
    int causale = 0;                     // CAUSAMAG record of kind "T"
    QString stato = QStringLiteral("A"); // A, S (F only as loaded)
    QString ricfat = QStringLiteral("N");
    QDate datacon, datacar;
    QString oracon, oracar;
    QString telaio, telaioint, marca, modello, colore, motore, targa, condizioni;
    int anno = 0, km = 0;
    QString t_lav, altro, numcard;
    int t_annogar = 0, t_tag = 0;
    QDate datainigar, datarev;
    int meccanico = 0;
    bool doc_lib = false, doc_cdp = false, doc_bol = false, doc_ass = false;
    bool int_mec = false, int_ele = false, int_car = false;
    QString int_alt;
    QString inconve[3], lavori[3], sostit[3];
    QString lavori_check; // 45 characters: "S", "C", "R" or blank per item
    int depuscita = 0;
    int numdoc = 0; // the document issued from the sheet (read only)
    QDate datadoc;
};

// The running labour total (the lines' totals are the document's correnti).
struct Ore_scheda
{
    int ore = 0, minuti = 0; // minutes in 0..59
};

// The totals of a whole sheet (F8 and the save's checks).
struct Totale_scheda
{
    double merce = 0, sconto = 0, netto = 0, spese = 0, imponibile = 0, iva = 0, iva_non_detraibile = 0;
    double totale = 0, manodopera = 0;
    // With costi: the cost of the article lines (last cost, else the
    // average), incompleto when one of them has none.
    double costo = 0;
    bool costo_incompleto = false;
    bool split_payment = false, iva_normale = false;
    int stato_iva = 0; // a refusal of the VAT summary (IVA_...), 0 when none
    uint32_t riga_iva = 0;
    QString codice_iva; // the line and code refused
};

struct Riga_scheda
{
    QString tipo = QStringLiteral("A"); // A, V
    QString articolo, desc, um, iva;
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0, importo = 0, ore = 0;
    QString garanzia;
    // Priced from the archives (dati_articolo): the price and discounts
    // above are replaced by the customer's conditions, group, class or list.
    bool prezza = false;
};

struct Tempo_scheda
{
    int meccanico = 0;
    QDate data;
    int ore = 0, minuti = 0;
};

// Where the saved sheet goes next (the button pressed).
enum class Consegna_scheda { Nessuna, Fattura, Ricevuta, Scarico, Vendita };

// A customer document: its lines are priced by the one customer pricing
// (conditions > group > class > list; no commission on a sheet).
class Scheda_lavoro final : public Documento_cliente
{
public:
    Scheda_lavoro();
    ~Scheda_lavoro();
    Scheda_lavoro(const Scheda_lavoro &) = delete;
    Scheda_lavoro &operator=(const Scheda_lavoro &) = delete;

    // Opens the tables through the catalogue (all or nothing) and creates
    // the two buffers in the workstation's work area. False: shown.
    bool Apri();
    void Chiudi();
    // A new sheet: buffers emptied, header and totals cleared, locks
    // released, the proposed number (LAVORAZION + 1) read again.
    void Nuovo();

    Testata_scheda_lavoro testata;
    // The form holds a customer typed in full that differs from the one
    // taken (testata keeps none then): the save refuses it as wrong.
    bool cliente_diverso = false;
    Ore_scheda manodopera;
    int numero_proposto = 0;
    // The folder of OFFICINA.TXT ([AREA] AREA of the options; empty: no file)
    // and, for an edited sheet, whether its line is switched on.
    QString cartella_file;
    bool riga_file = false;
    QString nome_cliente;      // as the form shows it: the file line's name
    QString esenzione_cliente; // the customer's VAT exemption code
    // The user's price option: 0 asks for a line without price ("Accetta
    // tutti" once), 1 the administrator password, 2 also for a negative one.
    int opzione_prezzo = 0;
    // The form's checks of what only it holds, the typed mechanic and the
    // deposit, after the vehicle's (false: refused, shown, campo_errore
    // set); unset: none.
    std::function<bool()> controlli_testata;
    // The configurable checks of the form (false: refused, shown); unset: none.
    std::function<bool()> controlli_personalizzati;
    // The customer's information sheet (TAB_MAG NOTECLIFAT "T"); true when
    // it was shown. Unset: none.
    std::function<bool(uint32_t record_cliente)> informazioni_cliente;
    // The status text of the save's writes (" Aggiornamento Scheda n° ...").
    std::function<void(const QString &testo)> stato;

    Tabella &Tempi(); // _OFFTEM (the line buffer is _OFFMOV)
    Tabella &Telai(); // _TELAI: the vehicles of the header's customer
    // _TELAI rebuilt from the customer's sheets: one row per frame with the
    // vehicle of its latest sheet; the count.
    int Telai_cliente();
    // _TELAI on the typed frame (trimmed, as stored); false when missing.
    bool Telaio_cliente(const QString &telaio);
    // MEZZITEL (frame order) on a frame of the firm's stock; false when missing.
    bool Telaio_magazzino(const QString &telaio);

    // The current buffer line filled from its code (TIPO and ARTICOLO set)
    // with the customer's prices; false when the code is unknown.
    bool dati_articolo(bool riprezza = false, bool messaggio = true) override;
    // The causal's SCONTIGRUP, upper case ("S", "L" or other).
    QString Modo_sconti_gruppo();
    // The customer of the header's MMCC and SSSS applied (none when missing).
    void Cliente_testata();

    // A line appended with the record of its code (RECART, TIPOCODICE and
    // TIPOINP of a miscellaneous code) and put into the running totals;
    // false when the code is blank or unknown for its kind.
    bool Aggiungi_riga(const Riga_scheda &riga);
    // A labour-time row appended (the mechanic's name from MECCANI) and put
    // into the labour total; false for a mechanic that does not exist.
    bool Aggiungi_tempo(const Tempo_scheda &tempo);

    // The current _OFFMOV row blanked, its link to the stored line kept
    // (RECARTPRE, DEPARTPRE, TIPOPRE, PUNTA, ELIMINATO).
    void Azzera_riga();
    // The current _OFFMOV row out of ('-') or into ('+') the running totals;
    // '+' writes its IMPORTO. The line's goods amount.
    double Importo_dettaglio(char segno) override;
    // The current _OFFTEM row out of ('-') or into ('+') the labour total.
    void OreMin_dettaglio(char segno);
    // An amount typed on the current line (Importo_digitato_riga), between
    // '-' and '+'. False: refused (shown), nothing changed.
    bool Importo_digitato(double valore, const std::function<bool()> &ivato = {});
    // A line code is a labour code (TAB_MAG MANODOPERA, each followed by "|").
    bool Codice_manodopera(const QString &codice);

    // F8: the totals of the live lines with the header discounts; costi:
    // with the cost of the goods.
    Totale_scheda Totale_documento(bool costi = false);

    bool Fatturata() const; // loaded in state "F": only SIGLA, mechanic and times are saved
    // The causal's price lock (AGG_PRE2 upper-cased): "C" locks the articles
    // not coded "OF ...", "S" those whose supplier code ZFORN is not "..";
    // active when it is a non-empty part of "CS" and not suspended.
    QString Regola_blocco();
    bool Regola_blocco_attiva();
    bool regola_blocco_sospesa = false;
    bool Sola_lettura() const; // held by another workstation
    QString Testo_stato() const;
    // The record of the last sheet saved (the hand-over's Num_scheda_officina).
    uint32_t Record_salvato() const;

    // Loads a stored sheet (number of any date and causal when data is
    // empty); false when missing.
    bool Carica(int numero, const QDate &data = {}, int causale = 0);
    bool Carica_record(uint32_t record);

    // F10 (and the hand-over buttons): check, locks, number, writes,
    // release, the OFFICINA.TXT line. A loaded sheet keeps the number, date
    // and causal it was loaded with. F3: deletes the loaded sheet. After
    // either has succeeded the sheet is done: both refuse until Nuovo or
    // the next load.
    bool Salva(Consegna_scheda consegna = Consegna_scheda::Nessuna);
    bool Elimina();
    // The administrator's state change of the loaded sheet (A, S or F):
    // the commitment follows the new state as a save would move it.
    bool Cambia_stato(const QString &stato);

    struct Impl;

    Testata_cliente &Testata() override { return testata; }

protected:
    Regole_controllo Regole() const override;
    Tabella &Testate() override;

private:
    bool Controlli(Consegna_scheda consegna);
    std::unique_ptr<Impl> d;
};

// The works checklist of OFFICINA.LAVORI: item n (1..15) has its ticks S, C,
// R at characters 3(n-1)+1..+3; a shorter text leaves the missing ticks off.
bool Lavoro_spuntato(const QString &lavori, int voce, char spunta);
void Spunta_lavoro(QString &lavori, int voce, char spunta, bool attiva);

} // namespace vorn
